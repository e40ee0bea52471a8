#pragma once
// Turns a joint component into a Bullet constraint between two bodies as they stand now.
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace aegis {
class Joint;
}

namespace aegis::physics_detail {

// `connected` is null for a joint held to the world.
std::unique_ptr<btTypedConstraint> buildConstraint(const Joint& joint, btRigidBody& own, btRigidBody* connected);

}  // namespace aegis::physics_detail
