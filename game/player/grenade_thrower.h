#pragma once
// Throwing grenades: while the grenade flag is held a grenade is in hand; letting go throws one of
// the armed kind (the weapon manager's grenade slot) from the camera, forward and a little up. The
// next-grenade flag switches between frag and flash-bang. How many grenades are left is the
// mission's business: it only raises the flag when the player has one.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "game/player/grenade_fuse.h"
#include "game/player/player_camera.h"
#include "game/player/player_input.h"
#include "game/player/player_weapons.h"

namespace aegis::game {

class GrenadeThrower : public Component {
public:
    // Set with the scene; found on this object (the camera below it) when left empty.
    Ref<PlayerInput> input;
    Ref<PlayerCamera> camera;
    Ref<PlayerWeapons> weapons;

    float throwSpeed = 12.0f;  // metres per second along the look
    float liftSpeed = 3.0f;    // metres per second straight up, on top
    float fuseSeconds = 3.0f;
    FragBlast frag;
    FlashBurst flash;
    // Heard where a frag goes off (the mission plays the flash-bang's bang itself).
    std::shared_ptr<const AudioClip> fragSound;
    std::shared_ptr<const Prefab> fragEffect;  // handed to each grenade thrown
    std::shared_ptr<const Prefab> flashEffect;

    // Puts the grenade in hand away: the grenade flag's next release throws nothing.
    void putAway() { grenadeHeld_ = false; }
    // Throws one grenade of `kind` now; the thrown object (it lives until its fuse runs out).
    GameObject* throwGrenade(GrenadeKind kind);

    void awake() override;
    void update() override;

private:
    bool grenadeHeld_ = false;
    bool nextHeld_ = false;
};

}  // namespace aegis::game
