#pragma once
// One bullet of the player's: a ray from the muzzle (the camera) that stops at the first thing in
// its way within the weapon's range and hands the hit to the receiver there, if any.
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/physics_world.h"
#include "game/player/shot.h"

namespace aegis::game {

struct BulletPath {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
    float range = 100.0f;
    int layerMask = AllLayers;
};

// What the player's bullets have struck so far, for the HUD's hit markers.
struct HitTally {
    int enemyHits = 0;  // bullets that struck an enemy (layer 13)
    int headHits = 0;   // of them, on a head ("EnemyHead")
    void count(const RaycastHit& hit);
};

// Casts the bullet; on a hit, `shot` (damage, attacker...) goes to the hit object's receiver with the
// point and direction filled in. Returns what the bullet struck, a wall as much as an enemy.
std::optional<RaycastHit> fireBullet(const PhysicsWorld& physics, const BulletPath& path, Shot shot);

// `aim` turned off by at most `spreadDegrees`, where the draws u and v (each 0..1) pick how far and which way.
glm::vec3 scatter(const glm::vec3& aim, float spreadDegrees, float u, float v);

}  // namespace aegis::game
