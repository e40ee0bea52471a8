// Compound bodies are rebuilt lazily, once per batch of collider changes, before anything reads
// them: a ragdoll's limbs or a scene load add many colliders at a time.
#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/rigidbody.h"

namespace aegis::physics_detail {

void Simulation::prepare() {
    if (!fresh_.empty()) {
        const auto fresh = std::exchange(fresh_, {});
        for (const Collider* collider : fresh) {
            auto it = colliders_.find(collider);
            if (it != colliders_.end() && it->second.body && signatureOf(*collider) != it->second.signature)
                refreshCollider(*it->second.collider);
        }
    }
    if (!freshBodies_.empty()) {
        const auto fresh = std::exchange(freshBodies_, {});
        for (const Rigidbody* rigidbody : fresh)
            if (Body* body = bodyFor(rigidbody)) applySettings(*body->rigidbody);
    }
    regroup();
    if (!bodiesDirty_) return;
    bodiesDirty_ = false;
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->dirty) rebuildCompound(*bodies_[i]);
}

Pose Simulation::partPose(const Collider& collider, const Pose& owner) const {
    return poseWithin(owner, colliderPose(collider, false));
}

void Simulation::rebuildCompound(Body& body) {
    body.dirty = false;
    if (body.host) return;  // its colliders are parts of the body it rides in
    releaseJointsOf(body);
    removeFromWorld(body);
    const Pose ownerPose = objectPose(*body.owner);

    // With a tree of its parts' bounds a ray or sweep tests only the parts it passes near, not
    // every limb of a figure; keeping the tree up as the bones move costs less than that.
    auto compound = std::make_unique<BodyCompound>(static_cast<int>(body.members.size()));
    std::vector<CompoundPart> parts;
    std::vector<btTransform> placements;
    std::vector<btScalar> volumes;
    for (Collider* collider : body.members) {
        const ColliderShape description = collider->shape();
        const glm::vec3 scale = collider->gameObject().lossyScale();
        BuiltShape shape = buildShape(description, scale, collider->gameObject().name());
        if (!shape.shape) continue;
        const auto entry = colliders_.find(collider);
        Rigidbody* own =
            entry != colliders_.end() && entry->second.follows ? entry->second.follows->rigidbody : body.rigidbody;
        const Pose placed = partPose(*collider, ownerPose);
        const Pose world = colliderPose(*collider, false);
        placements.push_back(toBullet(placed));
        volumes.push_back(shapeVolume(description, scale));
        parts.push_back(
            {collider, &collider->gameObject(), own, std::move(shape), collider->center, placed, world, world, scale});
    }
    for (std::size_t i = 0; i < parts.size(); ++i) compound->addChildShape(placements[i], parts[i].shape.shape.get());

    // The body turns about its centre of mass, which Bullet takes as its origin.
    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(0.1f, 0.1f, 0.1f);
    if (!parts.empty()) {
        btScalar total = 0;
        for (btScalar v : volumes) total += v;
        std::vector<btScalar> masses(volumes.size());
        for (std::size_t i = 0; i < masses.size(); ++i)
            masses[i] = total > 0 ? volumes[i] / total : btScalar(1) / static_cast<btScalar>(masses.size());
        compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        const btTransform toPrincipal = principal.inverse();
        for (std::size_t i = 0; i < parts.size(); ++i)
            compound->updateChildTransform(static_cast<int>(i), toPrincipal * placements[i], i + 1 == parts.size());
    }

    btRigidBody& rigid = *body.rigid();
    rigid.setCollisionShape(compound.get());
    body.compound = std::move(compound);  // the old shape goes only once nothing points at it
    body.parts = std::move(parts);
    body.principal = principal;
    body.toPrincipal = principal.inverse();
    body.inertiaPerKg = toGlm(inertia);
    body.builtScale = body.owner->lossyScale();
    body.synced = ownerPose;
    const btTransform pose = toBullet(ownerPose) * principal;
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.setCenterOfMassTransform(pose);

    // Fast small bodies (grenades, casings) are swept so they do not pass through thin walls.
    if (!body.parts.empty()) {
        btVector3 lo, hi;
        body.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        const float smallest = std::min({extent.x(), extent.y(), extent.z()});
        rigid.setCcdMotionThreshold(smallest * 0.5f);
        rigid.setCcdSweptSphereRadius(smallest * 0.4f);
    }
    setUpRigid(body);
    addToWorld(body);
}

}  // namespace aegis::physics_detail
