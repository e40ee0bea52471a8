/*
 * Puts the physics simulation behind an engine service that components and game code call. Most
 * calls go straight to the Simulation, while this layer checks vectors and layer numbers, logging
 * and dropping bad ones. The constructor hooks the simulation into the engine's fixed step, and
 * the destructor unhooks it. Calls on a Rigidbody look up its Bullet body afresh through rigidOf
 * and fall back to zero, false or no action when there is none. Components find the service
 * through physicsOf, and installPhysics creates it and enrols what the scene already runs.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/processor_time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace aegis {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Tests and logs in one go, so that callers can simply return on false and leave the body as it
// was.
bool usableVector(const Rigidbody& body, const char* what, const glm::vec3& v) {
    if (finite(v)) return true;
    Log::line("Rigidbody on '", body.gameObject().name(), "': ", what, " is not a number; ignored");
    return false;
}

bool validLayer(int layer) { return layer >= 0 && layer < LayerCount; }

}  // namespace

// The handler captures this, so the world must stay at one address until the destructor removes
// the handler. The step length is read from the clock at each call, so a changed fixed step takes
// effect at the next one.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), simulation_(std::make_unique<physics_detail::Simulation>(engine.clock())) {
    stageHandler_ = engine_.addStageHandler(FrameStage::FixedStep, [this] { step(engine_.clock().fixedDeltaTime()); });
}

// Runs before the members are destroyed, so the handler is gone while simulation_ still exists.
PhysicsWorld::~PhysicsWorld() { engine_.removeStageHandler(stageHandler_); }

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                int layerMask, QueryTriggers triggers) const {
    return simulation_->raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) const {
    return simulation_->raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                   float maxDistance, int layerMask, QueryTriggers triggers) const {
    return simulation_->sphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) const {
    return simulation_->overlapSphere(center, radius, layerMask, triggers);
}

// Reports the first solid collider between two points; triggers do not block the line. From (0, 0,
// 0) to (0, 3, 4) it casts 5 units, and the raycast itself scales the direction to length one.
std::optional<RaycastHit> PhysicsWorld::linecast(const glm::vec3& from, const glm::vec3& to, int layerMask) const {
    const glm::vec3 line = to - from;
    const float length = glm::length(line);
    // Written as a negation so that a NaN length also ends here, without a log line.
    if (!(length > 0.0f)) return std::nullopt;  // a point sees itself
    return simulation_->raycast(from, line, length, layerMask, QueryTriggers::Ignore);
}

// Both numbers may name the same layer, which sets whether objects on it collide with each other.
void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!validLayer(layerA) || !validLayer(layerB)) {
        Log::line("Layers ", layerA, " and ", layerB, ": layers run from 0 to ", LayerCount - 1, "; nothing changed");
        return;
    }
    // The table stores "collide", the opposite of "ignore". With ignore true and collide already
    // false, both sides are false and the call ends here, sparing the refiltering of everything.
    if (simulation_->layers().collide(layerA, layerB) == !ignore) return;
    simulation_->layers().set(layerA, layerB, !ignore);
    simulation_->refilterAll();
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const { return simulation_->layers().collide(layerA, layerB); }

glm::vec3 PhysicsWorld::gravity() const {
    const btVector3 g = simulation_->world().getGravity();
    return {g.x(), g.y(), g.z()};
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    if (!finite(gravity)) {
        Log::write("Physics gravity that is not a number; kept as it was");
        return;
    }
    // Bullet hands the new value to its active bodies itself and skips those flagged
    // BT_DISABLE_WORLD_GRAVITY, which setUpRigid sets when useGravity is off.
    simulation_->world().setGravity(btVector3(gravity.x, gravity.y, gravity.z));
}

// Adds this thread's processor time to a running total, so time spent waiting is not counted.
// Contact handlers run inside the simulation's step, so their cost is included.
void PhysicsWorld::step(float seconds) {
    const double start = threadProcessorSeconds();
    simulation_->step(seconds);
    stepProcessorSeconds_ += threadProcessorSeconds() - start;
}

void PhysicsWorld::addCollider(Collider& collider) { simulation_->addCollider(collider); }
void PhysicsWorld::removeCollider(Collider& collider) { simulation_->removeCollider(collider); }
void PhysicsWorld::refreshCollider(Collider& collider) { simulation_->refreshCollider(collider); }

void PhysicsWorld::addRigidbody(Rigidbody& body, const glm::vec3& velocity, const glm::vec3& angularVelocity) {
    simulation_->addRigidbody(body, velocity, angularVelocity);
}

void PhysicsWorld::removeRigidbody(Rigidbody& body) { simulation_->removeRigidbody(body); }
void PhysicsWorld::addJoint(Joint& joint) { simulation_->addJoint(joint); }
void PhysicsWorld::removeJoint(Joint& joint) { simulation_->removeJoint(joint); }

PhysicsWorld::Census PhysicsWorld::census() const {
    // The counts come straight from Bullet's world, so pending changes are dealt with first.
    simulation_->prepare();
    const btDiscreteDynamicsWorld& world = simulation_->world();
    return {world.getNumCollisionObjects(), world.getNumConstraints()};
}

// Also false for a body that exists but is out of the world, since rigidOf gives null for both.
bool PhysicsWorld::hasBody(const Rigidbody& body) const { return simulation_->rigidOf(body) != nullptr; }

glm::vec3 PhysicsWorld::velocity(const Rigidbody& body) const {
    const btRigidBody* rigid = simulation_->rigidOf(body);
    return rigid ? physics_detail::toGlm(rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setVelocity(Rigidbody& body, const glm::vec3& velocity) {
    btRigidBody* rigid = simulation_->rigidOf(body);
    // The body is looked up first, so a bad value for a Rigidbody without one is dropped without a
    // log line.
    if (!rigid || !usableVector(body, "velocity", velocity)) return;
    rigid->setLinearVelocity(physics_detail::toBullet(velocity));
    // Setting a velocity does not wake a sleeping body in Bullet, and a sleeping one would not
    // move. This also restarts its countdown to sleep.
    rigid->activate(true);
}

glm::vec3 PhysicsWorld::angularVelocity(const Rigidbody& body) const {
    const btRigidBody* rigid = simulation_->rigidOf(body);
    return rigid ? physics_detail::toGlm(rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(Rigidbody& body, const glm::vec3& angularVelocity) {
    btRigidBody* rigid = simulation_->rigidOf(body);
    if (!rigid || !usableVector(body, "angular velocity", angularVelocity)) return;
    rigid->setAngularVelocity(physics_detail::toBullet(angularVelocity));
    rigid->activate(true);
}

// Force builds up until the next step and acts over its length; the other two change the velocity
// at once. For a 2 kg body and a value of 10, Force over a 0.02 s step adds 0.1 to the speed,
// Impulse adds 5 and VelocityChange adds 10, whatever the mass.
void PhysicsWorld::addForce(Rigidbody& body, const glm::vec3& force, ForceMode mode) {
    btRigidBody* rigid = simulation_->rigidOf(body);
    // Kinematic bodies are moved by their objects, so they are passed over quietly, before the
    // vector is even checked.
    if (!rigid || rigid->isKinematicObject() || !usableVector(body, "force", force)) return;
    const btVector3 f = physics_detail::toBullet(force);
    switch (mode) {
    case ForceMode::Force: rigid->applyCentralForce(f); break;
    case ForceMode::Impulse: rigid->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rigid->setLinearVelocity(rigid->getLinearVelocity() + f); break;
    }
    rigid->activate(true);
}

// Follows addForce, with the inertia tensor in place of mass: Force and Impulse turn a body less
// the greater its inertia about that axis, while VelocityChange adds to the spin directly.
void PhysicsWorld::addTorque(Rigidbody& body, const glm::vec3& torque, ForceMode mode) {
    btRigidBody* rigid = simulation_->rigidOf(body);
    if (!rigid || rigid->isKinematicObject() || !usableVector(body, "torque", torque)) return;
    const btVector3 t = physics_detail::toBullet(torque);
    switch (mode) {
    case ForceMode::Force: rigid->applyTorque(t); break;
    case ForceMode::Impulse: rigid->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rigid->setAngularVelocity(rigid->getAngularVelocity() + t); break;
    }
    rigid->activate(true);
}

void PhysicsWorld::applySettings(Rigidbody& body) { simulation_->applySettings(body); }

bool PhysicsWorld::isSleeping(const Rigidbody& body) const {
    const btRigidBody* rigid = simulation_->rigidOf(body);
    // A body that is only about to fall asleep still counts as awake. Kinematic ones have
    // deactivation disabled in setUpRigid, so they do not drift into sleep.
    return rigid && rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeUp(Rigidbody& body) {
    if (btRigidBody* rigid = simulation_->rigidOf(body)) rigid->activate(true);
}

int PhysicsWorld::moveCharacter(CharacterController& controller, const glm::vec3& motion) {
    return simulation_->moveCharacter(controller, motion);
}

bool PhysicsWorld::characterFits(const CharacterController& controller, float height, const glm::vec3& center) const {
    return simulation_->characterFits(controller, height, center);
}

// Null when the object is in no world, the world has no engine or the engine has no physics
// installed. Callers must test for it, as Joint does.
PhysicsWorld* physicsOf(const Component& component) {
    const World* world = component.gameObject().world();
    Engine* engine = world ? world->engine() : nullptr;
    return engine ? engine->service<PhysicsWorld>() : nullptr;
}

PhysicsWorld& installPhysics(Engine& engine) {
    // A second call returns the same service, so the fixed step is not hooked up twice and nothing
    // is enrolled again.
    if (PhysicsWorld* existing = engine.service<PhysicsWorld>()) return *existing;
    PhysicsWorld& physics = engine.install(std::make_unique<PhysicsWorld>(engine));
    // What the scene already runs joins: bodies first, so colliders find the body they belong to.
    for (const auto& root : engine.world().roots())
        for (Rigidbody* body : root->getComponentsInChildren<Rigidbody>())
            if (body->isActiveAndEnabled()) physics.addRigidbody(*body, body->velocity(), body->angularVelocity());
    // A separate pass over the roots, so that every active body in the scene is known before the
    // first collider or joint, even when they sit under different roots.
    for (const auto& root : engine.world().roots()) {
        for (Collider* collider : root->getComponentsInChildren<Collider>())
            if (collider->isActiveAndEnabled()) physics.addCollider(*collider);
        // Joints enabled before the install found no service in onEnable and were not registered
        // then; this picks them up.
        for (Joint* joint : root->getComponentsInChildren<Joint>())
            if (joint->isActiveAndEnabled()) physics.addJoint(*joint);
    }
    return physics;
}

}  // namespace aegis
