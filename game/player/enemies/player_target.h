#pragma once
// What the package's enemies need of the player: where the body is (the object tagged "Player",
// origin at the feet), where to aim (the chest), the health that bullets lower, and whether a line
// from a muzzle to the aim point is clear of everything but the player and the enemies themselves.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/object_ref.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"

namespace aegis {
class GameObject;
class World;
}  // namespace aegis

namespace aegis::game {

class PlayerHealth;

struct PlayerTarget {
    GameObject* body = nullptr;      // the object tagged "Player"
    PlayerHealth* health = nullptr;  // on that object or above it; null when the player has none
    glm::vec3 aimPoint{0.0f};
};

// The player of the world, or nothing when no object is tagged "Player".
std::optional<PlayerTarget> findPlayerTarget(const World& world);

// findPlayerTarget for a component that asks every frame: the body is looked up each time, the
// health on it or above it only when the body found is another object, an object has moved in the
// hierarchy or that health is gone, so a frame costs no search of components. (A PlayerHealth added
// later nearer the body than the one kept is seen only after one of those.)
class PlayerTargetLookup {
public:
    std::optional<PlayerTarget> find(const World& world);

private:
    Ref<GameObject> body_;
    Ref<PlayerHealth> health_;
    std::uint64_t hierarchyVersion_ = 0;
};

// Everything but the enemies' own layer: their bullets and sight pass through fellow enemies.
int enemySightMask();

// Whether `hit` struck the player's body (any collider under the player's health).
bool hitsPlayer(const RaycastHit& hit, const PlayerTarget& player);

// Nothing stands between `from` and the player's aim point but the player.
bool clearLineOfSight(const PhysicsWorld& physics, const glm::vec3& from, const PlayerTarget& player);

// Distance in the ground plane (heights ignored), as walking ranges are measured.
float groundDistance(const glm::vec3& a, const glm::vec3& b);

}  // namespace aegis::game
