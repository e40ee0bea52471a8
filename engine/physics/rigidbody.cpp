/*
 * Forwards calls on a body to the physics world, which is looked up afresh each time, and falls
 * back to locally held values while the body is not simulated. Velocities set early wait in the
 * pending fields until onEnable hands them over as the body is added. Forces have no such store.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"

namespace aegis {

glm::vec3 Rigidbody::velocity() const {
    const PhysicsWorld* physics = physicsOf(*this);
    return physics && physics->hasBody(*this) ? physics->velocity(*this) : pendingVelocity_;
}

void Rigidbody::setVelocity(const glm::vec3& velocity) {
    PhysicsWorld* physics = physicsOf(*this);
    // Both checks matter: physics may be absent, or present while this body is not yet added or
    // already removed.
    if (physics && physics->hasBody(*this))
        physics->setVelocity(*this, velocity);
    else
        pendingVelocity_ = velocity;
}

glm::vec3 Rigidbody::angularVelocity() const {
    const PhysicsWorld* physics = physicsOf(*this);
    return physics && physics->hasBody(*this) ? physics->angularVelocity(*this) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& angularVelocity) {
    PhysicsWorld* physics = physicsOf(*this);
    if (physics && physics->hasBody(*this))
        physics->setAngularVelocity(*this, angularVelocity);
    else
        pendingAngularVelocity_ = angularVelocity;
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    // Without a physics world the force is dropped, not queued for later.
    if (PhysicsWorld* physics = physicsOf(*this)) physics->addForce(*this, force, mode);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (PhysicsWorld* physics = physicsOf(*this)) physics->addTorque(*this, torque, mode);
}

void Rigidbody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    refresh();
}

void Rigidbody::refresh() {
    if (PhysicsWorld* physics = physicsOf(*this)) physics->applySettings(*this);
}

bool Rigidbody::isSleeping() const {
    const PhysicsWorld* physics = physicsOf(*this);
    return physics && physics->isSleeping(*this);
}

void Rigidbody::wakeUp() {
    if (PhysicsWorld* physics = physicsOf(*this)) physics->wakeUp(*this);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* physics = physicsOf(*this)) {
        physics->addRigidbody(*this, pendingVelocity_, pendingAngularVelocity_);
        // Cleared once handed over, so that disabling and enabling again does not replay an old
        // starting velocity. Without physics the values are kept.
        pendingVelocity_ = pendingAngularVelocity_ = glm::vec3(0.0f);
    }
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* physics = physicsOf(*this)) physics->removeRigidbody(*this);
}

}  // namespace aegis
