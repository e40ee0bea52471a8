/*
 * Builds boxes from points and carries them through a transform by centre and half-extents,
 * without visiting the eight corners.
 */
#include "engine/render/bounds.h"

#include <cmath>

namespace aegis {

void Aabb::include(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

Aabb boundsOf(const glm::vec3* points, std::size_t count) {
    if (count == 0) return {};
    // Starting from the first point keeps the default box's origin out of the result.
    Aabb box{points[0], points[0]};
    for (std::size_t i = 1; i < count; ++i) box.include(points[i]);
    return box;
}

Aabb transformBounds(const Aabb& local, const glm::mat4& transform) {
    // The centre moves with the transform; the extents become the absolute-value matrix times them.
    const glm::vec3 c = glm::vec3(transform * glm::vec4(local.center(), 1.0f));
    const glm::vec3 e = local.extents();
    glm::vec3 worldExtents{0.0f};
    // transform[axis] is a column: a quarter turn about Z takes extents (2, 1, 0) to (1, 2, 0).
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k) worldExtents[k] += std::abs(transform[axis][k]) * e[axis];
    return {c - worldExtents, c + worldExtents};
}

}  // namespace aegis
