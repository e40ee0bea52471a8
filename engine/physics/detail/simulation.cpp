#include "engine/physics/detail/simulation.h"

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace aegis::physics_detail {
namespace {

constexpr float Gravity = -9.81f;

}  // namespace

ShapeSignature signatureOf(const Collider& collider) {
    const ColliderShape s = collider.shape();
    ShapeSignature sig;
    sig.kind = s.kind;
    sig.size = s.size;
    sig.radius = s.radius;
    sig.height = s.height;
    sig.direction = s.direction;
    sig.meshVertices = s.vertices ? s.vertices->size() : 0;
    sig.meshIndices = s.indices ? s.indices->size() : 0;
    sig.center = collider.center;
    sig.scale = collider.gameObject().lossyScale();
    sig.trigger = collider.isTrigger;
    return sig;
}

Pose objectPose(const GameObject& object) { return {object.position(), object.rotation()}; }

Simulation::Simulation(const Clock& clock)
    : clock_(clock),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter_);
    world_->setGravity(btVector3(0.0f, Gravity, 0.0f));
    // Level geometry does not move: its bounds are refreshed when it is moved, not every step.
    world_->setForceUpdateAllAabbs(false);
    world_->getSolverInfo().m_numIterations = 20;
}

Simulation::~Simulation() {
    // Bullet's world still points at every constraint and object: take them out before they go.
    for (auto& joint : joints_) releaseJoint(*joint);
    for (auto& body : bodies_) removeFromWorld(*body);
}

// --- components --------------------------------------------------------------------------------

void Simulation::addCollider(Collider& collider) {
    auto [it, inserted] = colliders_.try_emplace(&collider);
    if (!inserted) return;
    it->second.collider = &collider;
    place(it->second);
    fresh_.push_back(&collider);
}

void Simulation::removeCollider(Collider& collider) {
    auto it = colliders_.find(&collider);
    if (it == colliders_.end()) return;
    unplace(it->second);
    colliders_.erase(it);
    // Whatever it was inside of, or held inside it, is told it left; handlers may change the world.
    deliverTriggerExits(contacts_.forget(&collider));
}

void Simulation::refreshCollider(Collider& collider) {
    auto it = colliders_.find(&collider);
    if (it == colliders_.end()) return;
    unplace(it->second);
    place(it->second);
}

void Simulation::addRigidbody(Rigidbody& rigidbody, const glm::vec3& velocity, const glm::vec3& spin) {
    if (rigidbodies_.contains(&rigidbody)) return;
    Body& body = newBody();
    body.owner = &rigidbody.gameObject();
    body.rigidbody = &rigidbody;
    body.layer = body.owner->layer();
    body.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.compound.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(&body);
    rigid->setLinearVelocity(toBullet(velocity));
    rigid->setAngularVelocity(toBullet(spin));
    body.object = std::move(rigid);
    body.dirty = true;
    rigidbodies_[&rigidbody] = &body;
    bodiesDirty_ = true;
    // Colliders below that belonged to an ancestor's body or were level geometry now move with it.
    replaceBelow(*body.owner);
}

void Simulation::removeRigidbody(Rigidbody& rigidbody) {
    auto it = rigidbodies_.find(&rigidbody);
    if (it == rigidbodies_.end()) return;
    Body* body = it->second;
    rigidbodies_.erase(it);
    replaceDependents(*body);
    destroyBody(*body);
}

// Places again the colliders whose place followed `body` after its Rigidbody went: its solid parts,
// the triggers moving with it, and a mesh it carried (level geometry again). Only those are
// visited, so taking a body out costs its own colliders, not every collider of the level.
void Simulation::replaceDependents(Body& body) {
    const std::vector<Collider*> dependents = body.dependents;
    for (Collider* collider : dependents) {
        auto it = colliders_.find(collider);
        if (it == colliders_.end()) continue;
        unplace(it->second);
        place(it->second);
    }
}

// Places again the colliders below `object` whose Rigidbody changed, after one came.
void Simulation::replaceBelow(const GameObject& object) {
    for (Collider* collider : object.getComponentsInChildren<Collider>()) {
        auto it = colliders_.find(collider);
        if (it == colliders_.end() || !it->second.body || it->second.body->character) continue;
        if (collider->attachedRigidbody() == it->second.body->rigidbody) continue;
        unplace(it->second);
        place(it->second);
    }
}

// --- placement ---------------------------------------------------------------------------------

Body* Simulation::bodyFor(const Rigidbody* rigidbody) const {
    if (!rigidbody) return nullptr;
    auto it = rigidbodies_.find(rigidbody);
    return it == rigidbodies_.end() ? nullptr : it->second;
}

void Simulation::place(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    entry.signature = signatureOf(collider);
    // An object on its way out (hidden or destroyed, its components not yet told) gets no place.
    if (!collider.alive() || !collider.gameObject().alive() || !collider.gameObject().activeInHierarchy()) return;
    const bool character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    Body* movesWith = character ? nullptr : bodyFor(collider.attachedRigidbody());
    if (movesWith) {
        entry.follows = movesWith;
        movesWith->dependents.push_back(&collider);
    }
    const ColliderShape shape = collider.shape();
    if (shape.kind == ColliderShape::Kind::Mesh && movesWith) {
        Log::line("MeshCollider on '", collider.gameObject().name(),
                  "' moves with a Rigidbody, but triangle meshes are static only; it is ignored");
        return;
    }
    if (movesWith && !collider.isTrigger) {
        movesWith->members.push_back(&collider);
        movesWith->dirty = true;
        bodiesDirty_ = true;
        entry.body = movesWith;
        return;
    }
    createColliderBody(entry, shape, movesWith, character);
}

void Simulation::unplace(ColliderEntry& entry) {
    if (Body* follows = std::exchange(entry.follows, nullptr)) std::erase(follows->dependents, entry.collider);
    Body* body = entry.body;
    entry.body = nullptr;
    if (!body) return;
    if (!body->isCompound()) {
        destroyBody(*body);
        return;
    }
    std::erase(body->members, entry.collider);
    // Until the compound is rebuilt its child stays, but reports nothing.
    for (CompoundPart& part : body->parts)
        if (part.collider == entry.collider) part.collider = nullptr;
    body->dirty = true;
    bodiesDirty_ = true;
}

Body& Simulation::newBody() {
    bodies_.push_back(std::make_unique<Body>());
    Body& body = *bodies_.back();
    body.index = bodies_.size() - 1;
    return body;
}

Pose Simulation::colliderPose(const Collider& collider, bool upright) const {
    const GameObject& object = collider.gameObject();
    const glm::vec3 offset = collider.center * object.lossyScale();
    if (upright) return {object.position() + offset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    const glm::quat rotation = object.rotation();
    return {object.position() + rotation * offset, rotation};
}

void Simulation::createColliderBody(ColliderEntry& entry, const ColliderShape& shape, Body* movesWith,
                                    bool character) {
    Collider& collider = *entry.collider;
    Body& body = newBody();
    body.owner = &collider.gameObject();
    body.collider = &collider;
    body.rigidbody = movesWith ? movesWith->rigidbody : nullptr;
    body.motion = character ? Motion::Kinematic : movesWith ? movesWith->motion : Motion::Static;
    body.trigger = !character && collider.isTrigger;
    body.character = character;
    body.layer = body.owner->layer();
    body.shape = buildShape(shape, body.owner->lossyScale(), body.owner->name());
    entry.body = &body;
    if (!body.shape.shape) return;  // said why; it stays registered with nothing to collide

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(body.shape.shape.get());
    object->setUserPointer(&body);
    int flags = body.motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setActivationState(body.motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    body.synced = colliderPose(collider, character);
    object->setWorldTransform(toBullet(body.synced));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    body.object = std::move(object);
    addToWorld(body);
}

void Simulation::destroyBody(Body& body) {
    releaseJointsOf(body);
    removeFromWorld(body);
    // Swap with the last and pop: the list never has holes.
    const std::size_t index = body.index;
    if (index != bodies_.size() - 1) {
        std::swap(bodies_[index], bodies_.back());
        bodies_[index]->index = index;
    }
    bodies_.pop_back();
}

void Simulation::addToWorld(Body& body) {
    if (body.inWorld || !body.object) return;
    if (btRigidBody* rigid = body.rigid())
        world_->addRigidBody(rigid, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    else
        world_->addCollisionObject(body.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    body.inWorld = true;
}

void Simulation::removeFromWorld(Body& body) {
    if (!body.inWorld) return;
    if (btRigidBody* rigid = body.rigid())
        world_->removeRigidBody(rigid);
    else
        world_->removeCollisionObject(body.object.get());
    body.inWorld = false;
}

void Simulation::refilterAll() {
    for (auto& body : bodies_)
        if (body->inWorld) world_->refreshBroadphaseProxy(body->object.get());
}

}  // namespace aegis::physics_detail
