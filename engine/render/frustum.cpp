/*
 * Takes six inward-facing planes from a combined matrix and rejects a box or sphere once it lies
 * wholly behind one of them.
 */
#include "engine/render/frustum.h"

#include <cmath>

namespace aegis {

Frustum::Frustum(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside while -w <= x, y, z <= w. Each row gives one clip coordinate, so row3 +
    // row0 is the left plane and row3 - row0 the right.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (auto& p : planes_) {
        // Unit normals make the plane results true distances, comparable with a sphere's radius.
        const float length = glm::length(glm::vec3(p));
        p = length > 0.0f ? p / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);  // a degenerate plane rejects nothing
    }
}

bool Frustum::intersects(const Aabb& box) const {
    const glm::vec3 c = box.center();
    const glm::vec3 e = box.extents();
    for (const auto& p : planes_) {
        // The box's half-width along the normal: (0.6, 0.8, 0) with extents of 1 reaches 1.4.
        const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (glm::dot(glm::vec3(p), c) + p.w < -reach) return false;
    }
    return true;
}

bool Frustum::intersects(const glm::vec3& center, float radius) const {
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

}  // namespace aegis
