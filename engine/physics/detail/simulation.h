#pragma once
// The Bullet world behind PhysicsWorld: which collider lives in which body, how bodies follow
// their objects and write back, and the step itself. Queries and character motion live in their
// own files, on the same class.
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/layer_matrix.h"
#include "engine/physics/detail/pair_filter.h"
#include "engine/physics/detail/physics_body.h"
#include "engine/physics/raycast_hit.h"

namespace aegis {
class Clock;
class CharacterController;
class GameObject;
class Joint;
class Rigidbody;
}  // namespace aegis

namespace aegis::physics_detail {

// What a collider's shape was built from; any change rebuilds it.
struct ShapeSignature {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    glm::vec3 size{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    int direction = 0;
    std::size_t meshVertices = 0;
    std::size_t meshIndices = 0;
    glm::vec3 center{0.0f};
    glm::vec3 scale{0.0f};
    bool trigger = false;
    int triggerLayers = AllLayers;
    friend bool operator==(const ShapeSignature&, const ShapeSignature&) = default;
};

// What a joint was built from.
struct JointSignature {
    const Rigidbody* connected = nullptr;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{0.0f};
    glm::vec3 limits{0.0f};
    bool useLimits = false;
    bool enableCollision = false;
    friend bool operator==(const JointSignature&, const JointSignature&) = default;
};

// A joint of the scene and the constraint built for it.
struct JointEntry {
    Joint* joint = nullptr;  // null once removed: dropped from the list at the next step
    std::unique_ptr<btTypedConstraint> constraint;
    Body* a = nullptr;
    Body* b = nullptr;
    JointSignature signature;
    bool refused = false;  // cannot be built as it is (said why); waits for a change
};

ShapeSignature signatureOf(const Collider& collider);
Pose objectPose(const GameObject& object);
// Where a collider of `center` sits on an object at `objectAt` with world scale `scale`, turned
// with it.
Pose colliderPoseOn(const Pose& objectAt, const glm::vec3& center, const glm::vec3& scale);

class Simulation {
public:
    explicit Simulation(const Clock& clock);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Components coming and going.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void refreshCollider(Collider& collider);
    void addRigidbody(Rigidbody& rigidbody, const glm::vec3& velocity, const glm::vec3& spin);
    void removeRigidbody(Rigidbody& rigidbody);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);

    // A Rigidbody's body, built and in the world; null otherwise.
    btRigidBody* rigidOf(const Rigidbody& rigidbody);
    void applySettings(Rigidbody& rigidbody);

    void step(float seconds);

    // Queries.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      int layerMask, QueryTriggers triggers);
    std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       int layerMask, QueryTriggers triggers);
    std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance, int layerMask, QueryTriggers triggers);
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggers triggers);

    // Character motion: the flags of CharacterController.
    int moveCharacter(CharacterController& controller, const glm::vec3& motion);
    bool characterFits(const CharacterController& controller, float height, const glm::vec3& center);

    LayerMatrix& layers() { return layers_; }
    // After the layer matrix changed: every pair is filtered again.
    void refilterAll();
    btDiscreteDynamicsWorld& world() { return *world_; }
    // Rebuilds the compounds whose colliders changed; every entry point runs it first.
    void prepare();

private:
    struct ColliderEntry {
        Collider* collider = nullptr;
        Body* body = nullptr;     // null while it has no place (its object is leaving the world)
        Body* follows = nullptr;  // the body of the Rigidbody it belongs to, if any (it may ride in another)
        ShapeSignature signature;
    };

    // Placement of colliders in bodies.
    void place(ColliderEntry& entry);
    void unplace(ColliderEntry& entry);
    void replaceDependents(Body& body);
    void replaceBelow(const GameObject& object);
    // The Rigidbody's own body (which may ride in another); null when it has none.
    Body* bodyFor(const Rigidbody* rigidbody) const;
    Body& newBody();

    // Kinematic limbs riding in the body of the kinematic Rigidbody above them.
    Body* hostFor(const Body& body) const;
    void rideIn(Body& body, Body* host);
    void regroup();
    void createColliderBody(ColliderEntry& entry, const ColliderShape& shape, Body* movesWith, bool character);
    void destroyBody(Body& body);
    void rebuildCompound(Body& body);
    void setUpRigid(Body& body);
    void addToWorld(Body& body);
    void removeFromWorld(Body& body);
    Pose colliderPose(const Collider& collider, bool upright) const;
    // A collider's pose in the frame of the object whose body it is part of.
    Pose partPose(const Collider& collider, const Pose& owner) const;

    // Joints.
    void buildJoints();
    void buildJoint(JointEntry& entry);
    void releaseJoint(JointEntry& entry);
    void releaseJointsOf(Body& body);

    // The step.
    void pushTransforms();
    bool followBones(Body& body, const Pose& owner);
    static void prefetchParts(const Body& body);
    void rememberVelocities();
    void writeBack();
    void gatherAndDeliverContacts();
    glm::vec3 velocityAt(const Body& body, const glm::vec3& point) const;
    bool present(const Collider* collider) const;
    void deliverTriggerExits(const std::vector<ColliderPair>& pairs);

    const Clock& clock_;
    LayerMatrix layers_;
    PairFilter pairFilter_{layers_};
    ContactTracker contacts_;
    bool stepping_ = false;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<Body>> bodies_;
    std::vector<Body*> inWorld_;  // what the step visits: riders and bodies without a shape are left out
    std::unordered_map<const Collider*, ColliderEntry> colliders_;
    std::unordered_map<const Rigidbody*, Body*> rigidbodies_;
    std::vector<std::unique_ptr<JointEntry>> joints_;  // in the order they came: the order they are built
    std::unordered_map<const Joint*, JointEntry*> jointEntries_;
    bool removedJoints_ = false;
    bool jointsDirty_ = false;  // a joint or a body came or went: waiting joints are tried again
    bool bodiesDirty_ = false;
    bool groupingDirty_ = false;  // some Rigidbody may ride in another or stop riding
    // Added since the last step: code sets fields right after adding a component, so these are
    // looked at again before anything is asked of them. Later edits come through refresh() and
    // setKinematic(), so nothing is polled at every step.
    std::vector<const Collider*> fresh_;
    std::vector<const Rigidbody*> freshBodies_;
    // Kept from step to step so a step allocates nothing: colliders found rescaled while pushing
    // (rebuilt once the walk is done), and the dynamic bodies to write back with their depth.
    std::vector<Collider*> rescaled_;
    std::vector<std::pair<int, Body*>> moving_;
};

}  // namespace aegis::physics_detail
