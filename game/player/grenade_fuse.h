#pragma once
// A thrown grenade in flight: it counts down its fuse and then goes off where it lies, a frag's
// blast or a flash-bang's burst, and is gone.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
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

    bool hasDetonated() const { return detonated_; }
    void detonate();

    void start() override;

private:
    bool detonated_ = false;
};

}  // namespace aegis::game
