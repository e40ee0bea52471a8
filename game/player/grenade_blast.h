#pragma once
// What a grenade does when its fuse runs out. A frag hands every receiver within its radius an
// explosion shot whose damage falls off evenly from full at the centre to nothing at the edge; a
// flash-bang blinds the receivers within its radius that can see it (nothing solid in between),
// longer the nearer they are.
#include <glm/glm.hpp>

#include "engine/physics/physics_world.h"
#include "game/player/shot.h"

namespace aegis::game {

struct FragBlast {
    float radius = 7.0f;       // metres
    float damage = 150.0f;     // at the centre
    Ref<GameObject> attacker;  // the thrower
};

struct FlashBurst {
    float radius = 15.0f;  // metres
    float seconds = 5.0f;  // blindness at the centre
};

// Damage at `distance` from the centre of a blast.
float blastDamageAt(const FragBlast& blast, float distance);

// How many receivers took a share of the blast / were blinded.
int explodeFrag(const PhysicsWorld& physics, const glm::vec3& center, const FragBlast& blast);
int burstFlash(const PhysicsWorld& physics, const glm::vec3& center, const FlashBurst& burst);

}  // namespace aegis::game
