#pragma once
// Level geometry gathered from the scene's static colliders, for baking the navigation mesh.
//
// Every enabled, non-trigger collider of an active object with no running Rigidbody on it or
// above it contributes, in world space: boxes as 12 triangles, mesh colliders (and ramps) as they
// are, spheres and capsules as their bounding box (walkable tops for props such as barrels).
// Character controllers are left out. Triangles wind counter-clockwise seen from outside, so
// their normals point away from the solid.
#include <vector>

#include <glm/glm.hpp>

namespace aegis {

class World;

struct TriangleSoup {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle, into `vertices`
};

TriangleSoup collectStaticGeometry(const World& world);

}  // namespace aegis
