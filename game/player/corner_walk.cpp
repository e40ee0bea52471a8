/*
 * Passes over corners already within reach, several in one call if need be, and heads for the
 * first one left.
 */
#include "game/player/corner_walk.h"

namespace aegis::game {

std::optional<glm::vec3> CornerWalk::heading(const glm::vec3& position) {
    while (next_ < corners_.size()) {
        glm::vec3 toCorner = corners_[next_] - position;
        toCorner.y = 0.0f;
        const float distance = glm::length(toCorner);
        // Being beyond ReachedDistance also keeps this division away from zero.
        if (distance > ReachedDistance) return toCorner / distance;
        ++next_;
    }
    return std::nullopt;
}

}  // namespace aegis::game
