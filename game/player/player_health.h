#pragma once
// The player's life: `Health` from 100 down to 0, lowered by enemy hits and blasts; at 0 the player
// is dead and the mission hears of it once. Enemy bullets reach it as shots (it is a ShotReceiver
// on the object tagged "Player") or through damage() directly.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "game/player/mission_reporter.h"
#include "game/player/shot.h"

namespace aegis::game {

class PlayerHealth : public Component, public ShotReceiver {
public:
    static constexpr float FullHealth = 100.0f;

    float Health = FullHealth;
    // Heard on the player's own sound source at each blow; a burst of fire is one grunt.
    std::shared_ptr<const AudioClip> hurtSound;

    // Lowers Health by `amount` (never below 0; non-positive amounts do nothing); the blow that
    // reaches 0 reports the death.
    void damage(float amount, GameObject* attacker, bool melee);
    bool isDead() const { return dead_; }
    // The last one to hurt the player (null for none or when gone) and whether it struck in melee.
    GameObject* lastAttacker() const { return lastAttacker_.get(); }
    bool lastHitWasMelee() const { return lastHitMelee_; }

    // The player's own bullets pass it by; blasts, the player's grenades included, hurt.
    void receiveShot(const Shot& shot) override;

private:
    void playHurt();

    double lastHurtSound_ = -1.0e9;
    bool dead_ = false;
    bool lastHitMelee_ = false;
    Ref<GameObject> lastAttacker_;
    MissionReporter reporter_;
};

}  // namespace aegis::game
