#pragma once
// A thrown grenade in flight: it counts down its fuse and then goes off where it lies, a frag's
// blast or a flash-bang's burst, and is gone.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/player/grenade_blast.h"
#include "game/player/player_weapons.h"

namespace aegis::game {

class GrenadeFuse : public Component {
public:
    GrenadeKind kind = GrenadeKind::Frag;
    float fuseSeconds = 3.0f;
    FragBlast frag;
    FlashBurst flash;
    std::shared_ptr<const AudioClip> blastSound;  // heard where it goes off
    // What the player sees where it goes off (fireball and smoke, or the flash's white burst); none: nothing.
    std::shared_ptr<const Prefab> fragEffect;
    std::shared_ptr<const Prefab> flashEffect;

    bool hasDetonated() const { return detonated_; }
    void detonate();

    void start() override;

private:
    bool detonated_ = false;
};

}  // namespace aegis::game
