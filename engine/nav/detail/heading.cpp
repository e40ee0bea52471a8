#include "engine/nav/detail/heading.h"

#include "engine/core/math.h"

namespace aegis {
namespace {

constexpr float minHorizontal = 1e-4f;

glm::vec3 flat(const glm::vec3& v) { return glm::vec3(v.x, 0.0f, v.z); }

}  // namespace

glm::quat turnTowardHeading(const glm::quat& current, const glm::vec3& direction, float maxDegrees) {
    const glm::vec3 wanted = flat(direction);
    if (glm::length(wanted) < minHorizontal) return current;
    const glm::vec3 facing = flat(math::forward(current));
    const glm::quat target = math::lookRotation(wanted);
    // Facing straight up or down: there is no yaw to turn from, so face the heading at once.
    if (glm::length(facing) < minHorizontal) return target;
    return math::rotateTowards(math::lookRotation(facing), target, maxDegrees);
}

}  // namespace aegis
