#include "engine/physics/mesh_collider.h"

namespace aegis {

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.vertices = &meshVertices();
    s.indices = &meshIndices();
    return s;
}

const std::vector<glm::vec3>& MeshCollider::meshVertices() const {
    buildRampIfNeeded();
    return vertices.empty() ? rampVertices_ : vertices;
}

const std::vector<int>& MeshCollider::meshIndices() const {
    buildRampIfNeeded();
    return vertices.empty() ? rampIndices_ : indices;
}

void MeshCollider::buildRampIfNeeded() const {
    if (!vertices.empty() || ramp == builtRamp_) return;
    builtRamp_ = ramp;
    rampVertices_.clear();
    rampIndices_.clear();
    if (ramp == glm::vec3(0.0f)) return;
    const float x = ramp.x * 0.5f, z = ramp.z * 0.5f, h = ramp.y;
    // Base corners, then the two top corners along the high (-Z) edge.
    rampVertices_ = {{-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}, {-x, h, -z}, {x, h, -z}};
    // Counter-clockwise seen from outside: slope, back, bottom, sides.
    rampIndices_ = {0, 1, 5, 0, 5, 4,  // slope, rising toward -Z
                    3, 4, 5, 3, 5, 2,  // upright back face at -Z
                    0, 3, 2, 0, 2, 1,  // bottom
                    0, 4, 3,           // left side (-X)
                    1, 2, 5};          // right side (+X)
}

}  // namespace aegis
