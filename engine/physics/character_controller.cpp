/*
 * Moves an upright capsule through the physics world and records what each move touched and
 * achieved. Changing the height goes through setHeight, which checks for room, updates the shape
 * and then refreshes the collider.
 */
#include "engine/physics/character_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace aegis {

// The object's origin is at the feet: spawn points and nav agents stand on the ground.
CharacterController::CharacterController() { center = glm::vec3(0.0f, height * 0.5f, 0.0f); }

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    return s;
}

int CharacterController::move(const glm::vec3& motion) {
    GameObject& object = gameObject();
    const glm::vec3 before = object.position();
    PhysicsWorld* physics = physicsOf(*this);
    if (physics && isActiveAndEnabled()) {
        flags_ = physics->moveCharacter(*this, motion);
    } else {
        // Without physics, or while disabled, the object takes the full motion with no collision.
        object.setPosition(before + motion);
        flags_ = CollisionNone;
    }
    const float dt = object.world() ? object.world()->clock().deltaTime() : 0.0f;
    // Measured from the distance really covered, so a blocked move reads slower than asked; a zero
    // time step gives zero velocity.
    velocity_ = dt > 0.0f ? (object.position() - before) / dt : glm::vec3(0.0f);
    return flags_;
}

bool CharacterController::setHeight(float newHeight) {
    if (!std::isfinite(newHeight) || newHeight <= 0.0f) {
        Log::line("CharacterController on '", gameObject().name(), "': height ", newHeight, " refused");
        return false;
    }
    // Going from 1.8 to 1.0 lowers a centre of 0.9 to 0.5, so the bottom stays at 0.
    const glm::vec3 newCenter = center + glm::vec3(0.0f, (newHeight - height) * 0.5f, 0.0f);
    PhysicsWorld* physics = physicsOf(*this);
    // Only growing needs room. The test runs before any field changes, so a refusal leaves the
    // capsule as it was.
    if (newHeight > height && physics && isActiveAndEnabled() && !physics->characterFits(*this, newHeight, newCenter))
        return false;
    height = newHeight;
    center = newCenter;
    if (physics) physics->refreshCollider(*this);
    return true;
}

}  // namespace aegis
