#pragma once
// Builds the Bullet shape a collider stands for, at its object's scale.
#include <memory>
#include <string>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace aegis::physics_detail {

// A shape and the triangle storage a mesh shape reads from (declared first: it outlives the shape).
struct BuiltShape {
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
};

// Null, with the reason logged against `ownerName`, when the description makes no shape (a mesh
// without one valid triangle). Bad sizes are logged and replaced by usable ones.
BuiltShape buildShape(const ColliderShape& description, const glm::vec3& scale, const std::string& ownerName);

// Rough volume in cubic metres, to share a body's mass among its colliders.
float shapeVolume(const ColliderShape& description, const glm::vec3& scale);

}  // namespace aegis::physics_detail
