#pragma once
// The convex collider shapes: boxes for crates and walls, spheres for grenades and heads,
// capsules for limbs and characters.
#include "engine/physics/collider.h"

namespace aegis {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // full extents along the object's local axes

    ColliderShape shape() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape shape() const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; below 2 * radius it is a sphere
    int direction = 1;    // axis: 0 = X, 1 = Y, 2 = Z

    ColliderShape shape() const override;
};

}  // namespace aegis
