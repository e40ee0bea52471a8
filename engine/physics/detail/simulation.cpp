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
    sig.triggerLayers = collider.triggerLayers;
    return sig;
}

Pose objectPose(const GameObject& object) { return {object.position(), object.rotation()}; }

Pose colliderPoseOn(const Pose& objectAt, const glm::vec3& center, const glm::vec3& scale) {
    return {objectAt.position + objectAt.rotation * (center * scale), objectAt.rotation};
}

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
    body.kinematic = rigidbody.isKinematic;
    body.compound = std::make_unique<BodyCompound>();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.compound.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(&body);
    rigid->setLinearVelocity(toBullet(velocity));
    rigid->setAngularVelocity(toBullet(spin));
    body.object = std::move(rigid);
    body.dirty = true;
    rigidbodies_[&rigidbody] = &body;
    bodiesDirty_ = true;
    freshBodies_.push_back(&rigidbody);
    // A limb of an animated figure rides in the figure's body from the start; the limbs below it
    // (enabled after it, or already there) are sorted out before the next step.
    if (Body* host = hostFor(body)) rideIn(body, host);
    body.regroup = true;
    groupingDirty_ = true;
    // Colliders below that belonged to an ancestor's body or were level geometry now move with it.
    replaceBelow(*body.owner);
}

void Simulation::removeRigidbody(Rigidbody& rigidbody) {
    auto it = rigidbodies_.find(&rigidbody);
    if (it == rigidbodies_.end()) return;
    Body* body = it->second;
    rigidbodies_.erase(it);
    // The limbs riding in it stand on their own, moving as they were, until they find the body
    // they ride in now.
    for (Body* rider : std::vector<Body*>(body->riders)) {
        rideIn(*rider, nullptr);
        rider->regroup = true;
        groupingDirty_ = true;
    }
    if (body->host) std::erase(body->host->riders, body);
    body->host = nullptr;
    replaceDependents(*body);
    destroyBody(*body);
}

// Places again the colliders that belong to `body`'s Rigidbody after it went or changed where it
// rides: its solid parts, the triggers moving with it, and a mesh it carried (level geometry
// again). Only those are visited, so taking a body out costs its own colliders, not every
// collider of the level.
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
        if (bodyFor(collider->attachedRigidbody()) == it->second.follows) continue;
        unplace(it->second);
        place(it->second);
    }
}

// --- riding ------------------------------------------------------------------------------------

// A kinematic Rigidbody rides in the body the nearest Rigidbody above it stands in, when that one
// is kinematic too: the limbs of an animated figure make one body, whose parts follow the bones.
Body* Simulation::hostFor(const Body& body) const {
    if (!body.kinematic) return nullptr;
    for (const GameObject* o = body.owner->parent(); o; o = o->parent()) {
        const Rigidbody* above = o->getComponent<Rigidbody>();
        const Body* found = above ? bodyFor(above) : nullptr;
        if (!found) continue;
        if (!found->kinematic) return nullptr;
        return found->host ? found->host : const_cast<Body*>(found);
    }
    return nullptr;
}

void Simulation::rideIn(Body& body, Body* host) {
    Body* const old = body.host;
    if (old == host) return;
    if (old) std::erase(old->riders, &body);
    if (!old) {
        // It stood on its own: out of the world, its joints let go until it stands again.
        releaseJointsOf(body);
        removeFromWorld(body);
        body.dirty = false;
    } else if (!host) {
        // Standing on its own from now on, it keeps the motion its part had over the latest step,
        // as a limb body of its own would have had it.
        btRigidBody& rigid = *body.rigid();
        const auto part = std::find_if(old->parts.begin(), old->parts.end(), [&](const CompoundPart& p) {
            return p.collider && p.rigidbody == body.rigidbody;
        });
        if (part != old->parts.end()) {
            btVector3 linear, angular;
            btTransformUtil::calculateVelocity(toBullet(part->before), toBullet(part->world), clock_.fixedDeltaTime(),
                                               linear, angular);
            rigid.setLinearVelocity(linear);
            rigid.setAngularVelocity(angular);
        } else if (const btRigidBody* carrier = old->inWorld ? old->rigid() : nullptr) {
            const btVector3 offset = toBullet(body.owner->position()) - carrier->getCenterOfMassPosition();
            rigid.setLinearVelocity(carrier->getVelocityInLocalPoint(offset));
            rigid.setAngularVelocity(carrier->getAngularVelocity());
        }
        body.dirty = true;
        bodiesDirty_ = true;
    }
    body.host = host;
    if (host) host->riders.push_back(&body);
    replaceDependents(body);
}

// Who rides in whom, again, for the bodies whose Rigidbody came, went dynamic or kinematic, and
// everything below them; parents are settled before their children.
void Simulation::regroup() {
    if (!std::exchange(groupingDirty_, false)) return;
    std::vector<Body*> roots;
    for (auto& body : bodies_)
        if (body->regroup) roots.push_back(body.get());
    for (Body* root : roots) {
        if (!root->regroup) continue;  // settled with an ancestor already
        for (Rigidbody* rigidbody : root->owner->getComponentsInChildren<Rigidbody>()) {
            Body* body = bodyFor(rigidbody);
            if (!body) continue;
            body->regroup = false;
            rideIn(*body, hostFor(*body));
        }
        root->regroup = false;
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
    Body* own = character ? nullptr : bodyFor(collider.attachedRigidbody());
    Body* movesWith = own ? &own->standing() : nullptr;
    if (own) {
        entry.follows = own;
        own->dependents.push_back(&collider);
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
    if (upright) return {object.position() + collider.center * object.lossyScale(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    return colliderPoseOn(objectPose(object), collider.center, object.lossyScale());
}

void Simulation::createColliderBody(ColliderEntry& entry, const ColliderShape& shape, Body* movesWith, bool character) {
    Collider& collider = *entry.collider;
    Body& body = newBody();
    body.owner = &collider.gameObject();
    body.collider = &collider;
    body.rigidbody = movesWith ? movesWith->rigidbody : nullptr;
    body.motion = character ? Motion::Kinematic : movesWith ? movesWith->motion : Motion::Static;
    body.trigger = !character && collider.isTrigger;
    body.hears = body.trigger ? collider.triggerLayers : AllLayers;
    body.character = character;
    body.layer = body.owner->layer();
    body.builtScale = body.owner->lossyScale();
    body.shape = buildShape(shape, body.builtScale, body.owner->name());
    entry.body = &body;
    if (!body.shape.shape) return;  // said why; it stays registered with nothing to collide

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(body.shape.shape.get());
    object->setUserPointer(&body);
    int flags =
        body.motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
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
    if (body.inWorld || !body.object || body.host) return;
    if (btRigidBody* rigid = body.rigid())
        world_->addRigidBody(rigid, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    else
        world_->addCollisionObject(body.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    body.inWorld = true;
    body.worldIndex = inWorld_.size();
    inWorld_.push_back(&body);
    jointsDirty_ = true;  // a joint may have been waiting for it
}

void Simulation::removeFromWorld(Body& body) {
    if (!body.inWorld) return;
    if (btRigidBody* rigid = body.rigid())
        world_->removeRigidBody(rigid);
    else
        world_->removeCollisionObject(body.object.get());
    body.inWorld = false;
    // Swap with the last and pop, as the list of bodies does.
    const std::size_t index = body.worldIndex;
    if (index != inWorld_.size() - 1) {
        inWorld_[index] = inWorld_.back();
        inWorld_[index]->worldIndex = index;
    }
    inWorld_.pop_back();
}

void Simulation::refilterAll() {
    for (Body* body : inWorld_) world_->refreshBroadphaseProxy(body->object.get());
}

}  // namespace aegis::physics_detail
