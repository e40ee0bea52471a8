#pragma once
// One object of the Bullet world and what it stands for in the scene.
//
// A Rigidbody's body is a btRigidBody whose compound shape holds the solid colliders of its object
// and of the children without a Rigidbody of their own. A kinematic Rigidbody under a kinematic
// one (the limbs of an animated figure) rides in the body of the topmost of them: one body in the
// world per figure, its parts following their bones, instead of one per limb. It gets a body of
// its own again once it or the one above goes dynamic (a ragdoll at death). Every other collider
// has a body of its own: level geometry (static), triggers (which follow their object and block
// nothing) and the character capsule.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/body_compound.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/layers.h"
#include "engine/physics/detail/shape_factory.h"

namespace aegis {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace aegis

namespace aegis::physics_detail {

enum class Motion { Static, Kinematic, Dynamic };

struct JointEntry;

// A Rigidbody's fields as the body was last set up from them.
struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool kinematic = false;
    bool gravity = true;
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct CompoundPart {
    Collider* collider = nullptr;
    GameObject* object = nullptr;    // the collider's, read at every step without going through it
    Rigidbody* rigidbody = nullptr;  // the collider's own: the body's, or that of a limb riding in it
    BuiltShape shape;
    glm::vec3 center{0.0f};  // the collider's centre when its shape was built (edits come with a refresh)
    Pose placed;             // the collider's pose in the owner's frame, as the child was last set
    Pose world, before;      // its world pose at the latest step and at the one before: its velocity
    glm::vec3 scale{1.0f};   // its object's scale when its shape was built
};

struct Body {
    GameObject* owner = nullptr;     // whose transform the body follows or drives
    Rigidbody* rigidbody = nullptr;  // its Rigidbody (a trigger's: the one it moves with); null for level geometry
    Collider* collider = nullptr;    // a body of one collider: that collider; null for a Rigidbody's body
    Motion motion = Motion::Static;
    bool trigger = false;
    bool character = false;
    int layer = 0;          // the owner's layer when pairs were last filtered
    int hears = AllLayers;  // a trigger's: the layers of the bodies it pairs with (its collider's triggerLayers)
    std::size_t index = 0;  // its slot in the simulation's list

    std::unique_ptr<btCollisionObject> object;             // a btRigidBody for a Rigidbody's body
    std::unique_ptr<BodyCompound> compound;                // a Rigidbody's shape
    std::vector<Collider*> members;                        // a Rigidbody's colliders, as they should be
    std::vector<CompoundPart> parts;                       // ... and as they were built, by child index
    BuiltShape shape;                                      // a one-collider body's shape
    btTransform principal = btTransform::getIdentity();    // body frame (centre of mass) in the owner's frame
    btTransform toPrincipal = btTransform::getIdentity();  // its inverse: owner's frame to body frame
    BodySettings settings;
    glm::vec3 inertiaPerKg{0.1f};       // of the compound as built, for any mass
    std::vector<JointEntry*> joints;    // the simulation's built joints holding this body
    std::vector<Collider*> dependents;  // colliders placed by following this Rigidbody
    bool kinematic = false;             // its Rigidbody's isKinematic as last seen: who rides in whom
    Body* host = nullptr;               // the body this one rides in; null when it is its own
    std::vector<Body*> riders;          // the bodies riding in this one
    bool dirty = false;                 // members changed since the compound was built
    bool regroup = false;               // whether it rides may have changed, for it and below
    bool inWorld = false;
    std::size_t worldIndex = 0;  // its slot in the simulation's list of bodies in the world
    glm::vec3 builtScale{1.0f};  // the owner's scale when its shape was built

    Pose synced;                   // the owner's pose Bullet last agreed with
    glm::vec3 lastVelocity{0.0f};  // before the latest step: impact speeds
    glm::vec3 lastSpin{0.0f};
    glm::vec3 lastCentre{0.0f};

    btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
    bool isCompound() const { return collider == nullptr; }
    bool hasShape() const { return isCompound() ? !parts.empty() : shape.shape != nullptr; }
    // The body that stands in the world for this one.
    Body& standing() { return host ? *host : *this; }
    // The Rigidbody a collider of this body belongs to (a limb riding in it has its own).
    Rigidbody* rigidbodyOf(const Collider* part) const {
        for (const CompoundPart& p : parts)
            if (p.collider == part) return p.rigidbody;
        return rigidbody;
    }
    // The collider behind a contact or hit on child `index` (a triangle index for meshes).
    Collider* colliderAt(int index) const {
        if (!isCompound()) return collider;
        if (parts.empty()) return nullptr;
        if (index < 0 || index >= static_cast<int>(parts.size())) return parts.front().collider;
        return parts[static_cast<std::size_t>(index)].collider;
    }
};

inline Body* bodyOf(const btCollisionObject* object) {
    return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

}  // namespace aegis::physics_detail
