#pragma once
// Automatic fire: unless the player fires by hand ("isManualShoot" is "YES"), the trigger is held
// while the aim ray from the camera (up to 1000 units, against the player's collision mask) first
// meets something on the enemy layer (13), and let go otherwise.
#include <glm/glm.hpp>

#include "engine/physics/physics_world.h"

namespace aegis {
class SettingsStore;
}

namespace aegis::game {

constexpr float AutoFireRange = 1000.0f;

// Whether the player fires by hand: "isManualShoot" is "YES", or no store says otherwise.
bool firesByHand(const SettingsStore* store);

// Whether the first thing along the aim is an enemy.
bool aimRestsOnEnemy(const PhysicsWorld& physics, const glm::vec3& origin, const glm::vec3& direction, int layerMask);

}  // namespace aegis::game
