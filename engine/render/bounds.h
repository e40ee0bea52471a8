#pragma once
// Axis-aligned boxes for culling: a mesh's local box, carried into the world by its transform.
#include <glm/glm.hpp>

namespace aegis {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    // Grows the box to hold `p`.
    void include(const glm::vec3& p);
};

// The box around points; the empty box at the origin for none.
Aabb boundsOf(const glm::vec3* points, std::size_t count);
// The world box holding a local box moved by `transform` (its eight corners, exactly).
Aabb transformBounds(const Aabb& local, const glm::mat4& transform);

}  // namespace aegis
