#include "game/hud/damage_direction.h"

#include <cmath>

#include "engine/core/math.h"

namespace aegis::game {

std::optional<float> bearingToward(const glm::vec3& playerPosition, const glm::vec3& playerForward,
                                   const glm::vec3& shooterPosition) {
    const glm::vec2 to{shooterPosition.x - playerPosition.x, shooterPosition.z - playerPosition.z};
    const glm::vec2 ahead{playerForward.x, playerForward.z};
    if (glm::length(to) < 1e-3f || glm::length(ahead) < 1e-6f) return std::nullopt;
    // Seen from above with -Z ahead, +X is to the right: the right-hand side is ahead turned clockwise.
    const glm::vec2 forward = glm::normalize(ahead);
    const glm::vec2 right{-forward.y, forward.x};
    const float degrees = std::atan2(glm::dot(to, right), glm::dot(to, forward)) * math::Rad2Deg;
    return math::repeat(degrees, 360.0f);
}

}  // namespace aegis::game
