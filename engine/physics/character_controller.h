#pragma once
// The player's body: an upright capsule moved only by move(). It slides along walls, climbs steps
// up to `stepOffset` and slopes up to `slopeLimit`, sticks to the ground going down them, and never
// passes through what it hits however far one move goes. It is not pushed by bodies and does not
// push them: crates and corpses block it like walls (put them on a layer the player ignores to walk
// through). Rays, overlaps and triggers see it as a capsule collider.
//
// The capsule ignores the object's rotation; the object's scale applies (radius by the larger of
// X and Z, height by Y).
#include "engine/physics/collider.h"

namespace aegis {

enum CollisionFlags : int {
    CollisionNone = 0,
    CollisionSides = 1,  // touched a wall
    CollisionAbove = 2,  // touched a ceiling
    CollisionBelow = 4,  // stands on walkable ground
};

class CharacterController : public Collider {
public:
    CharacterController();

    float radius = 0.4f;
    float height = 1.8f;       // end to end, caps included
    float stepOffset = 0.4f;   // tallest step climbed without jumping
    float slopeLimit = 45.0f;  // steepest walkable slope, degrees
    float skinWidth = 0.02f;   // gap kept to surfaces so the next move starts free

    // Moves by `motion` (world units, this frame's walk + gravity + jump) as far as the level
    // allows and reports what was touched.
    int move(const glm::vec3& motion);
    bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
    int collisionFlags() const { return flags_; }
    // What the last move achieved, per second of this frame's game time.
    glm::vec3 velocity() const { return velocity_; }
    // Crouching and standing: changes the height keeping the capsule's bottom in place (`center`
    // moves by half the change). Growing is refused, returning false, when a ceiling is in the way.
    bool setHeight(float newHeight);

    ColliderShape shape() const override;

private:
    int flags_ = CollisionNone;
    glm::vec3 velocity_{0.0f};
};

}  // namespace aegis
