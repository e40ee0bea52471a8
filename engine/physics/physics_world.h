#pragma once
// The physics service: the simulated world behind the colliders, bodies and joints of the scene,
// stepped once per fixed step of game time (50 Hz), and the queries gameplay asks of it (bullets,
// line of sight, grenade blasts, ground checks).
//
// Each fixed step, before the components' fixedUpdate: kinematic bodies and level colliders that
// were moved are pushed to the simulation, the world advances by exactly one fixed step, dynamic
// bodies write their pose back to their objects, then trigger and collision events go out. Nothing
// moves while the game is paused (no fixed steps at time scale 0).
//
// Units are metres, kilograms and seconds; gravity is -9.81 along Y.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"

namespace aegis {

class Engine;
class Component;
class Collider;
class Rigidbody;
class Joint;
class CharacterController;
enum class ForceMode;

namespace physics_detail {
class Simulation;
}

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Casts stop at the first hit; directions need not be normalized. Distances are capped at
    // MaxQueryDistance. Trigger colliders are looked through unless `triggers` says otherwise.
    static constexpr float MaxQueryDistance = 10000.0f;
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // A sphere swept along the ray; `distance` is how far its centre travelled. Colliders the
    // sphere already overlaps at the origin are not reported (ask overlapSphere for those).
    std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance, int layerMask = AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider touching the sphere, each once.
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, int layerMask = AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;
    // The first thing between two points; empty when the line of sight is clear.
    std::optional<RaycastHit> linecast(const glm::vec3& from, const glm::vec3& to, int layerMask = AllLayers) const;

    // Layers that ignore each other neither collide nor fire triggers together (queries still see
    // both; they choose with their mask). Every pair of layers collides by default.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layersCollide(int layerA, int layerB) const;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    // One fixed step, as the engine runs it; tests and tools may call it directly.
    void step(float seconds);
    // The processor time of the stepping thread all steps so far took, in seconds, which other
    // programs on the machine do not inflate (benchmarks read it).
    double stepProcessorSeconds() const { return stepProcessorSeconds_; }

    // What the simulation holds now: bodies (level geometry, triggers and the character included;
    // an animated figure counts once) and the joints built between them.
    struct Census {
        int bodies = 0;
        int joints = 0;
    };
    Census census() const;

    // --- used by the physics components as they come and go -------------------------------------
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void refreshCollider(Collider& collider);
    void addRigidbody(Rigidbody& body, const glm::vec3& velocity, const glm::vec3& angularVelocity);
    void removeRigidbody(Rigidbody& body);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    // Rigidbody state; neutral values for a body that is not in the world.
    bool hasBody(const Rigidbody& body) const;
    glm::vec3 velocity(const Rigidbody& body) const;
    void setVelocity(Rigidbody& body, const glm::vec3& velocity);
    glm::vec3 angularVelocity(const Rigidbody& body) const;
    void setAngularVelocity(Rigidbody& body, const glm::vec3& angularVelocity);
    void addForce(Rigidbody& body, const glm::vec3& force, ForceMode mode);
    void addTorque(Rigidbody& body, const glm::vec3& torque, ForceMode mode);
    void applySettings(Rigidbody& body);
    bool isSleeping(const Rigidbody& body) const;
    void wakeUp(Rigidbody& body);
    // Character motion; the flags of CharacterController.
    int moveCharacter(CharacterController& controller, const glm::vec3& motion);
    bool characterFits(const CharacterController& controller, float height, const glm::vec3& center) const;

    // The simulation behind this service, for engine code built on Bullet (benchmarks, tools).
    physics_detail::Simulation& simulation() const { return *simulation_; }

private:
    Engine& engine_;
    int stageHandler_ = 0;
    double stepProcessorSeconds_ = 0.0;
    std::unique_ptr<physics_detail::Simulation> simulation_;
};

// The physics service of the engine running this component; null when it has none (a collider
// without physics is inert).
PhysicsWorld* physicsOf(const Component& component);

// Installs the physics service on the engine (or returns the one installed) and runs it at every
// fixed step. Colliders and bodies already in the world join it.
PhysicsWorld& installPhysics(Engine& engine);

}  // namespace aegis
