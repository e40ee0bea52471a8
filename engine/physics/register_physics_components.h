#pragma once
// Makes the physics components available to scene data under their names: BoxCollider,
// SphereCollider, CapsuleCollider, MeshCollider, Rigidbody, HingeJoint, ConeTwistJoint and
// CharacterController.
namespace aegis {

class TypeRegistry;

void registerPhysicsComponents(TypeRegistry& registry);

}  // namespace aegis
