/*
 * Describes the physics components to the type registry, so that data can set their fields by
 * string name and live objects can react. Two templates hold what colliders and joints have in
 * common and hand back the registration, to which registerPhysicsComponents chains the fields of
 * each concrete type. Types with a change hook pass edits on to their own refresh(). The strings
 * are what data refers to, so renaming one breaks the data that uses it.
 */
#include "engine/physics/register_physics_components.h"

#include "engine/data/type_registry.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace aegis {
namespace {

// Returning the ComponentType lets the caller append the shape's own fields after the shared ones.
// T needs a refresh() besides the three members named here.
template <class T>
ComponentType<T> addCollider(TypeRegistry& registry, const char* name) {
    // A shape edited from data (a script's set-field) is built again at the next step.
    return registry.add<T>(name)
        .field("isTrigger", &T::isTrigger)
        .field("triggerLayers", &T::triggerLayers)
        .field("center", &T::center)
        .onChange([](T& collider) { collider.refresh(); });
}

// Works like addCollider: the shared fields come first, then the caller chains the limits of its
// own joint type.
template <class T>
ComponentType<T> addJoint(TypeRegistry& registry, const char* name) {
    return registry.add<T>(name)
        .field("connectedBody", &T::connectedBody)
        .field("anchor", &T::anchor)
        .field("axis", &T::axis)
        .field("enableCollision", &T::enableCollision);
}

}  // namespace

void registerPhysicsComponents(TypeRegistry& registry) {
    addCollider<BoxCollider>(registry, "BoxCollider").field("size", &BoxCollider::size);
    addCollider<SphereCollider>(registry, "SphereCollider").field("radius", &SphereCollider::radius);
    addCollider<CapsuleCollider>(registry, "CapsuleCollider")
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
    addCollider<MeshCollider>(registry, "MeshCollider")
        .field("vertices", &MeshCollider::vertices)
        .field("indices", &MeshCollider::indices)
        .field("ramp", &MeshCollider::ramp);
    // Registered without addCollider although it is a Collider, so isTrigger and triggerLayers are
    // not offered to data here, and center has to be listed by hand.
    registry.add<CharacterController>("CharacterController")
        .onChange([](CharacterController& controller) { controller.refresh(); })
        .field("center", &CharacterController::center)
        .field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("skinWidth", &CharacterController::skinWidth);
    // A field written from data reaches the running body through refresh(); the setKinematic
    // operation refreshes by itself.
    registry.add<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .onChange([](Rigidbody& body) { body.refresh(); })
        .operation("setKinematic", &Rigidbody::setKinematic)
        .operation("wakeUp", &Rigidbody::wakeUp);
    addJoint<HingeJoint>(registry, "HingeJoint")
        .field("useLimits", &HingeJoint::useLimits)
        .field("minAngle", &HingeJoint::minAngle)
        .field("maxAngle", &HingeJoint::maxAngle);
    addJoint<ConeTwistJoint>(registry, "ConeTwistJoint")
        .field("swingLimit1", &ConeTwistJoint::swingLimit1)
        .field("swingLimit2", &ConeTwistJoint::swingLimit2)
        .field("twistLimit", &ConeTwistJoint::twistLimit);
}

}  // namespace aegis
