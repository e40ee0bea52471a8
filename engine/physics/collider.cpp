/*
 * Keeps the physics world's record of a collider in step with its enabled state; where physicsOf
 * gives no world, these calls do nothing.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace aegis {

// Holders of existence() share this flag, so they can still read it once the collider is gone.
Collider::~Collider() { *exists_ = false; }

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody* body = o->getComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::refresh() {
    if (PhysicsWorld* physics = physicsOf(*this)) physics->refreshCollider(*this);
}

void Collider::onEnable() {
    if (PhysicsWorld* physics = physicsOf(*this)) physics->addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* physics = physicsOf(*this)) physics->removeCollider(*this);
}

}  // namespace aegis
