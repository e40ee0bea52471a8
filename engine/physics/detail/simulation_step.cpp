// One fixed step: objects moved by the game are pushed to Bullet, Bullet advances, dynamic bodies
// move their objects, and the contacts that began or ended are delivered, all outside Bullet.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/contact_delivery.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/rigidbody.h"

namespace aegis::physics_detail {
namespace {

// Contacts this far apart still count as touching: resting bodies hover around zero.
constexpr float TouchSlop = 0.01f;

constexpr std::size_t CacheLine = 64;

int depthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

// A collider held by an event in flight: handlers may release colliders before it goes out.
struct Held {
    Collider* collider;
    std::shared_ptr<const bool> exists;
    explicit Held(Collider* c) : collider(c), exists(c->existence()) {}
    bool valid() const { return *exists; }
};

// The trigger hears first: a zone that reacts (a pickup used up) decides what the other hears.
std::pair<Held, Held> triggerFirst(const ColliderPair& pair) {
    if (pair.b->isTrigger && !pair.a->isTrigger) return {Held(pair.b), Held(pair.a)};
    return {Held(pair.a), Held(pair.b)};
}

}  // namespace

void Simulation::step(float seconds) {
    if (stepping_) {
        Log::write("Physics step asked for from inside a physics step; ignored");
        return;
    }
    if (!(seconds > 0.0f)) return;
    stepping_ = true;
    prepare();
    pushTransforms();
    prepare();  // what was found rescaled while pushing
    buildJoints();
    rememberVelocities();
    world_->stepSimulation(seconds, 0, seconds);
    writeBack();
    gatherAndDeliverContacts();
    stepping_ = false;
}

void Simulation::pushTransforms() {
    rescaled_.clear();
    for (std::size_t i = 0; i < inWorld_.size(); ++i) {
        if (i + 1 < inWorld_.size()) prefetchParts(*inWorld_[i + 1]);
        Body& body = *inWorld_[i];
        if (!body.owner->alive()) continue;
        btCollisionObject& object = *body.object;
        if (body.owner->layer() != body.layer) {
            body.layer = body.owner->layer();
            world_->refreshBroadphaseProxy(&object);
        }
        if (body.isCompound()) {
            if (body.owner->lossyScale() != body.builtScale) {
                body.dirty = true;
                bodiesDirty_ = true;
                continue;
            }
            const Pose pose = objectPose(*body.owner);
            // A kinematic body's parts follow their bones (a figure's limbs); a dynamic one carries
            // its parts as they were placed.
            if (body.motion == Motion::Kinematic && followBones(body, pose)) continue;
            if (samePose(pose, body.synced)) continue;
            body.synced = pose;
            const btTransform transform = toBullet(pose) * body.principal;
            object.setWorldTransform(transform);
            // Kinematic bodies keep their previous pose so Bullet can tell their velocity; a
            // dynamic body moved by the game is teleported.
            if (body.motion == Motion::Dynamic) {
                object.setInterpolationWorldTransform(transform);
                object.activate(true);
            }
            continue;
        }
        if (body.owner->lossyScale() != body.builtScale) {
            rescaled_.push_back(body.collider);
            continue;
        }
        const Pose pose = colliderPose(*body.collider, body.character);
        if (samePose(pose, body.synced)) continue;
        body.synced = pose;
        object.setWorldTransform(toBullet(pose));
        world_->updateSingleAabb(&object);
    }
    for (Collider* collider : rescaled_) refreshCollider(*collider);
}

// The limbs' objects lie apart on the heap and each is read once a step. Read while the body
// before is worked on, their cache misses overlap instead of each stalling the step in turn: the
// first line of each is loaded for real (hints alone measured no faster), the rest hinted, as are
// the compound's children and their leaves in its tree of parts.
void Simulation::prefetchParts(const Body& body) {
    if (body.motion != Motion::Kinematic) return;
    if (body.compound) body.compound->prefetch();
    bool any = false;
    for (const CompoundPart& part : body.parts) {
        if (!part.collider) continue;  // taken out: its object may be gone
        any |= part.object->alive();
        const char* object = reinterpret_cast<const char*>(part.object);
        for (std::size_t offset = CacheLine; offset < sizeof(GameObject); offset += CacheLine)
            __builtin_prefetch(object + offset);
    }
    asm volatile("" : : "r"(any));  // the loads are wanted for their effect alone: kept
}

// Sets each part of a kinematic compound where its collider now is relative to the body's object
// (at `owner`); true when a part was rescaled and the body is to be built again.
bool Simulation::followBones(Body& body, const Pose& owner) {
    bool moved = false;
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        CompoundPart& part = body.parts[i];
        if (!part.collider || !part.object->alive()) continue;
        const glm::vec3 scale = part.object->lossyScale();
        if (scale != part.scale) {
            body.dirty = true;
            bodiesDirty_ = true;
            return true;
        }
        part.before = part.world;
        part.world = colliderPoseOn(objectPose(*part.object), part.center, scale);
        const Pose placed = poseWithin(owner, part.world);
        if (samePose(placed, part.placed)) continue;
        part.placed = placed;
        body.compound->moveChild(static_cast<int>(i), body.toPrincipal * toBullet(placed));
        moved = true;
    }
    if (moved) body.compound->finishMoves();
    return false;
}

void Simulation::rememberVelocities() {
    // The motion is asked first: it is in the body, the Bullet object of a figure is not looked at.
    for (Body* body : inWorld_) {
        if (body->motion != Motion::Dynamic) continue;
        const btRigidBody* rigid = body->rigid();
        if (!rigid) continue;
        body->lastVelocity = toGlm(rigid->getLinearVelocity());
        body->lastSpin = toGlm(rigid->getAngularVelocity());
        body->lastCentre = toGlm(rigid->getCenterOfMassPosition());
    }
}

void Simulation::writeBack() {
    moving_.clear();
    for (Body* body : inWorld_) {
        if (body->motion != Motion::Dynamic) continue;
        const btRigidBody* rigid = body->rigid();
        if (rigid && rigid->isActive() && body->owner->alive()) moving_.emplace_back(depthOf(*body->owner), body);
    }
    // Parents first: moving a parent carries its children, whose own poses are then set over it.
    std::stable_sort(moving_.begin(), moving_.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (auto& [depth, body] : moving_) {
        const Pose pose = toPose(body->rigid()->getWorldTransform() * body->toPrincipal);
        body->owner->setPosition(pose.position);
        body->owner->setRotation(pose.rotation);
        body->synced = objectPose(*body->owner);  // as read back, so round-off is not a teleport
    }
}

glm::vec3 Simulation::velocityAt(const Body& body, const glm::vec3& point) const {
    if (body.character) return body.lastVelocity;
    const btRigidBody* rigid = body.isCompound() ? body.rigid() : nullptr;
    if (!rigid && body.rigidbody) {
        const Body* owner = bodyFor(body.rigidbody);
        return owner ? velocityAt(*owner, point) : glm::vec3(0.0f);
    }
    if (!rigid) return glm::vec3(0.0f);
    if (body.motion == Motion::Kinematic)
        return toGlm(rigid->getVelocityInLocalPoint(toBullet(point) - rigid->getCenterOfMassPosition()));
    return body.lastVelocity + glm::cross(body.lastSpin, point - body.lastCentre);
}

bool Simulation::present(const Collider* collider) const {
    if (!collider || !collider->alive() || !collider->gameObject().alive()) return false;
    auto it = colliders_.find(collider);
    return it != colliders_.end() && it->second.body;
}

void Simulation::gatherAndDeliverContacts() {
    std::vector<ColliderPair> overlaps;
    std::vector<ContactSample> touches;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const Body* a = bodyOf(manifold->getBody0());
        const Body* b = bodyOf(manifold->getBody1());
        if (!a || !b) continue;
        const bool trigger = a->trigger || b->trigger;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > (trigger ? 0.0f : TouchSlop)) continue;
            Collider* ca = a->colliderAt(point.m_index0);
            Collider* cb = b->colliderAt(point.m_index1);
            if (!present(ca) || !present(cb) || ca == cb) continue;
            if (trigger) {
                overlaps.push_back(ColliderPair::of(ca, cb));
                continue;
            }
            const glm::vec3 where = (toGlm(point.getPositionWorldOnA()) + toGlm(point.getPositionWorldOnB())) * 0.5f;
            touches.push_back(ContactSample::of(ca, cb, where, glm::normalize(toGlm(point.m_normalWorldOnB)),
                                                velocityAt(*a, where) - velocityAt(*b, where), -point.getDistance()));
        }
    }

    const ContactTracker::Changes changes = contacts_.update(std::move(overlaps), std::move(touches));
    // Every party is held before the first handler runs: handlers may hide, destroy or release
    // anything (a level exit changes the scene), so each event is checked again as it goes out.
    std::vector<std::pair<Held, Held>> enters;
    for (const ColliderPair& pair : changes.triggerEnters) enters.push_back(triggerFirst(pair));
    std::vector<std::pair<Held, Held>> hits;
    for (const ContactSample& sample : changes.collisionEnters)
        hits.emplace_back(Held(sample.pair.a), Held(sample.pair.b));

    deliverTriggerExits(changes.triggerExits);
    for (const auto& [a, b] : enters) {
        const ColliderPair pair = ColliderPair::of(a.collider, b.collider);
        if (a.valid() && b.valid() && contacts_.overlapping(pair))
            notifyTrigger(*a.collider, *b.collider, TriggerEvent::Enter);
        if (a.valid() && b.valid() && contacts_.overlapping(pair))
            notifyTrigger(*b.collider, *a.collider, TriggerEvent::Enter);
    }
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const auto& [a, b] = hits[i];
        const ContactSample& sample = changes.collisionEnters[i];
        auto collisionWith = [&](Collider& other, float sign) {
            Collision c;
            c.collider = &other;
            c.gameObject = &other.gameObject();
            c.rigidbody = other.attachedRigidbody();
            c.point = sample.point;
            c.normal = sample.normal * sign;
            c.relativeVelocity = sample.velocity * sign;
            return c;
        };
        if (a.valid() && b.valid() && contacts_.touching(sample.pair))
            notifyCollision(*a.collider, collisionWith(*b.collider, 1.0f));
        if (a.valid() && b.valid() && contacts_.touching(sample.pair))
            notifyCollision(*b.collider, collisionWith(*a.collider, -1.0f));
    }
}

void Simulation::deliverTriggerExits(const std::vector<ColliderPair>& pairs) {
    // Taken before any handler runs; an exit still goes out when a party was hidden or destroyed
    // in the meantime, as long as it exists.
    std::vector<std::pair<Held, Held>> held;
    held.reserve(pairs.size());
    for (const ColliderPair& pair : pairs) held.push_back(triggerFirst(pair));
    for (const auto& [a, b] : held) {
        if (a.valid() && b.valid()) notifyTrigger(*a.collider, *b.collider, TriggerEvent::Exit);
        if (a.valid() && b.valid()) notifyTrigger(*b.collider, *a.collider, TriggerEvent::Exit);
    }
}

}  // namespace aegis::physics_detail
