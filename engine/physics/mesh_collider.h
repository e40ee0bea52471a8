#pragma once
// Static triangle geometry for levels: floors, stairs, ramps, terrain. Triangle meshes never move
// with a Rigidbody; under one they are ignored (with a log line).
//
// Either list the triangles (`vertices` and `indices`, three indices per triangle, in the object's
// local space) or, for the common case of a ramp, leave them empty and set `ramp` to the wedge's
// size: its base spans x in [-size.x/2, size.x/2] and z in [-size.z/2, size.z/2] at y = 0 (around
// `center`), and its top rises from y = 0 at the +Z edge to y = size.y at the -Z edge, so walking
// forward (-Z) climbs it at atan(size.y / size.z).
#include <vector>

#include "engine/physics/collider.h"

namespace aegis {

class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    glm::vec3 ramp{0.0f};

    ColliderShape shape() const override;

    // The triangles this collider stands for (the ramp's wedge when no vertices are listed).
    const std::vector<glm::vec3>& meshVertices() const;
    const std::vector<int>& meshIndices() const;

private:
    void buildRampIfNeeded() const;

    // The wedge built from `ramp`, rebuilt when `ramp` changes.
    mutable std::vector<glm::vec3> rampVertices_;
    mutable std::vector<int> rampIndices_;
    mutable glm::vec3 builtRamp_{0.0f};
};

}  // namespace aegis
