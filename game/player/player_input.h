#pragma once
// The player's input as the touch controls and the HUD's buttons leave it: flags read as held keys,
// axes read as stick values (move) and per-frame look deltas (look). Nothing here acts by itself.
#include "engine/core/component.h"

namespace aegis::game {

class PlayerInput : public Component {
public:
    bool fire = false;
    bool reload = false;
    bool zoom = false;
    bool crouch = false;
    bool jump = false;
    bool sprint = false;
    bool grenade = false;      // held while a grenade is armed; letting go throws it
    bool nextGrenade = false;  // pick the other grenade kind

    float moveX = 0.0f;  // strafe, right positive
    float moveY = 0.0f;  // walk, forward positive
    float lookX = 0.0f;  // turn, right positive
    float lookY = 0.0f;  // tilt, up positive
};

}  // namespace aegis::game
