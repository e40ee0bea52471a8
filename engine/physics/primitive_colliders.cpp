/*
 * Each call packs the collider's current dimensions into a fresh ColliderShape, whose kind tells
 * which fields were filled in.
 */
#include "engine/physics/primitive_colliders.h"

namespace aegis {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    // Passed on unclamped, even below 2 * radius.
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace aegis
