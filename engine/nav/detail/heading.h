#pragma once
// Turning a walker to face the way it goes: about the vertical only, at a limited rate.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace aegis {

// `current` turned about +Y toward the horizontal part of `direction` by at most maxDegrees,
// with any pitch or roll dropped. Unchanged when `direction` has no horizontal part.
glm::quat turnTowardHeading(const glm::quat& current, const glm::vec3& direction, float maxDegrees);

}  // namespace aegis
