/*
 * Registers a joint with the physics service when enabled and withdraws it when disabled, if one
 * exists.
 */
#include "engine/physics/joint.h"

#include "engine/physics/physics_world.h"

namespace aegis {

void Joint::onEnable() {
    if (PhysicsWorld* physics = physicsOf(*this)) physics->addJoint(*this);
}

void Joint::onDisable() {
    if (PhysicsWorld* physics = physicsOf(*this)) physics->removeJoint(*this);
}

}  // namespace aegis
