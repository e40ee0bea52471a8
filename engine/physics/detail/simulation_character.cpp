// The character capsule: moved by the motor against the Bullet world, never by the solver.
#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/detail/bullet_capsule_space.h"
#include "engine/physics/detail/simulation.h"

namespace aegis::physics_detail {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Takes the wider horizontal axis so the scaled capsule stays round; a scale of (-2, 1, 3) gives
// 3, and mirroring cannot make the radius negative.
float horizontalScale(const GameObject& object) {
    const glm::vec3 s = glm::abs(object.lossyScale());
    return std::max(s.x, s.z);
}

}  // namespace

int Simulation::moveCharacter(CharacterController& controller, const glm::vec3& motion) {
    GameObject& object = controller.gameObject();
    if (!finite(motion)) {
        Log::line("CharacterController on '", object.name(), "': motion is not a number; not moved");
        return CollisionNone;
    }
    // Runs before the lookup because it can refresh colliders, which could leave an earlier body
    // pointer stale.
    prepare();
    auto it = colliders_.find(&controller);
    Body* body = it == colliders_.end() ? nullptr : it->second.body;
    auto* capsule = body && body->object ? dynamic_cast<btConvexShape*>(body->shape.shape.get()) : nullptr;
    if (!capsule) {
        object.setPosition(object.position() + motion);  // nothing to collide with
        return CollisionNone;
    }
    const BulletCapsuleSpace space(*world_, *capsule,
                                   QueryFilter{layers_.mask(object.layer()), QueryTriggers::Ignore, body});
    MotorSettings settings;
    settings.radius = std::max(controller.radius * horizontalScale(object), 0.001f);
    // Half the scaled height, but never below the radius: height 1 with radius 0.6 at unit scale
    // gives 0.6, not 0.5.
    settings.footOffset = std::max(controller.height * std::abs(object.lossyScale().y) * 0.5f, settings.radius);
    settings.stepOffset = controller.stepOffset;
    settings.slopeLimit = controller.slopeLimit;
    settings.skinWidth = controller.skinWidth;
    settings.wasGrounded = controller.isGrounded();
    const Pose start = colliderPose(controller, true);
    const MotorResult result = moveCapsule(space, start.position, motion, settings);

    // The motor works on the capsule's centre, so only its displacement is applied: with the
    // centre 1 above the object, a move from 1 to 1.2 raises the object by 0.2.
    object.setPosition(object.position() + (result.position - start.position));
    // Read after the object has moved; the collision object and its bounds then follow at once, so
    // queries before the next step find the capsule in its new place.
    body->synced = colliderPose(controller, true);
    body->object->setWorldTransform(toBullet(body->synced));
    world_->updateSingleAabb(body->object.get());
    const float dt = clock_.deltaTime();
    // Uses the distance really covered, not the motion asked for, so a blocked character reports
    // less speed; a zero delta gives zero instead of a division by zero.
    body->lastVelocity = dt > 0.0f ? (result.position - start.position) / dt : glm::vec3(0.0f);
    return result.flags;
}

bool Simulation::characterFits(const CharacterController& controller, float height, const glm::vec3& center) {
    prepare();
    auto it = colliders_.find(&controller);
    Body* body = it == colliders_.end() ? nullptr : it->second.body;
    if (!body || !body->object) return true;
    const GameObject& object = controller.gameObject();
    ColliderShape shape = controller.shape();
    shape.height = height;
    // A temporary capsule of the proposed height, leaving the controller's own shape untouched.
    const BuiltShape probe = buildShape(shape, object.lossyScale(), object.name());
    auto* capsule = dynamic_cast<btConvexShape*>(probe.shape.get());
    if (!capsule) return true;
    const BulletCapsuleSpace space(*world_, *capsule,
                                   QueryFilter{layers_.mask(object.layer()), QueryTriggers::Ignore, body});
    // The centre is scaled but not turned with the object, as the capsule is tested upright.
    return !space.blocked(object.position() + center * object.lossyScale());
}

}  // namespace aegis::physics_detail
