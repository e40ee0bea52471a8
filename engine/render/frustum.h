#pragma once
// The six planes of a view volume, for throwing out objects the camera cannot see before any GL work.
#include <array>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"

namespace aegis {

class Frustum {
public:
    // Planes of a projection * view matrix (OpenGL clip conventions).
    explicit Frustum(const glm::mat4& viewProjection);

    // Conservative: false only for boxes wholly outside a plane.
    bool intersects(const Aabb& box) const;
    bool intersects(const glm::vec3& center, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;  // xyz inward normal (unit), w offset
};

}  // namespace aegis
