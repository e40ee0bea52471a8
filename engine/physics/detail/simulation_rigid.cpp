// How a Rigidbody's fields set up its Bullet body: mass, kinematic or dynamic, gravity, drag.
#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/rigidbody.h"

namespace aegis::physics_detail {
namespace {

// Bullet's damping keeps (1 - d)^dt of the velocity per step; the game's drag keeps 1 / (1 + drag * dt).
float bulletDamping(float drag, float step) {
    if (!(drag > 0.0f) || !(step > 0.0f)) return 0.0f;
    const float kept = 1.0f / (1.0f + drag * step);
    return std::clamp(1.0f - std::pow(kept, 1.0f / step), 0.0f, 1.0f);
}

BodySettings readSettings(const Rigidbody& rigidbody) {
    return {rigidbody.mass, rigidbody.drag, rigidbody.angularDrag, rigidbody.isKinematic, rigidbody.useGravity};
}

}  // namespace

// A limb riding in its figure's body answers for that body (its velocity, whether it sleeps);
// being kinematic, it ignores forces either way.
btRigidBody* Simulation::rigidOf(const Rigidbody& rigidbody) {
    prepare();
    Body* body = bodyFor(&rigidbody);
    if (!body) return nullptr;
    Body& standing = body->standing();
    return standing.inWorld ? standing.rigid() : nullptr;
}

void Simulation::applySettings(Rigidbody& rigidbody) {
    Body* body = bodyFor(&rigidbody);
    if (!body) return;
    if (rigidbody.isKinematic != body->kinematic) {
        // Whether it rides in another body, or others in it, changes: sorted out before anything
        // is asked of it, then it is built again as it now stands.
        body->kinematic = rigidbody.isKinematic;
        body->regroup = true;
        groupingDirty_ = true;
        body->dirty = true;
        bodiesDirty_ = true;
        return;
    }
    if (body->host || body->dirty || readSettings(rigidbody) == body->settings) return;  // set up when it is built
    const bool wasInWorld = body->inWorld;
    removeFromWorld(*body);
    setUpRigid(*body);
    if (wasInWorld) addToWorld(*body);
}

// The body must be out of the world: Bullet sorts bodies into static and moving as they are added.
void Simulation::setUpRigid(Body& body) {
    btRigidBody& rigid = *body.rigid();
    const BodySettings s = readSettings(*body.rigidbody);
    float mass = s.mass;
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        if (!(s == body.settings))
            Log::line("Rigidbody on '", body.owner->name(), "': mass ", s.mass, " is not positive; using 1 kg");
        mass = 1.0f;
    }
    body.settings = s;

    const bool wasKinematic = body.motion == Motion::Kinematic;
    body.motion = s.kinematic ? Motion::Kinematic : Motion::Dynamic;
    int flags =
        rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (s.kinematic) {
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        // Kinematic, not static: Bullet then works out its velocity from how it was moved.
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
        if (!wasKinematic) rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    } else {
        rigid.setMassProps(mass, toBullet(body.inertiaPerKg * mass));
        rigid.setCollisionFlags(flags);
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    if (s.gravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(world_->getGravity());
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    const float step = clock_.fixedDeltaTime();
    rigid.setDamping(bulletDamping(s.drag, step), bulletDamping(s.angularDrag, step));
    rigid.updateInertiaTensor();

    // Its triggers move as it does.
    for (const Collider* collider : body.dependents) {
        const auto it = colliders_.find(collider);
        Body* other = it == colliders_.end() ? nullptr : it->second.body;
        if (!other || other->isCompound() || other->motion == body.motion) continue;
        other->motion = body.motion;
        if (other->inWorld) world_->refreshBroadphaseProxy(other->object.get());
    }
}

}  // namespace aegis::physics_detail
