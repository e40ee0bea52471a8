#pragma once
// Where a shot came from as the player sees it: the bearing of the shooter from the player, in degrees
// clockwise from straight ahead (90 right, 180 behind, 270 left), measured on the ground from the way
// the player faces.
#include <optional>

#include <glm/glm.hpp>

namespace aegis::game {

// None when the shooter stands where the player does (no way to point).
std::optional<float> bearingToward(const glm::vec3& playerPosition, const glm::vec3& playerForward,
                                   const glm::vec3& shooterPosition);

}  // namespace aegis::game
