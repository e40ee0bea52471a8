/*
 * Shots and direct hits both end in damage(), which notes the attacker, lowers Health, and on the
 * killing blow reports the death; from then on dead_ turns further blows away.
 */
#include "game/player/player_health.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace aegis::game {

void PlayerHealth::damage(float amount, GameObject* attacker, bool melee) {
    // The negated test refuses NaN as well.
    if (dead_ || !(amount > 0.0f)) return;
    lastAttacker_ = attacker;
    lastHitMelee_ = melee;
    Health = std::max(0.0f, Health - amount);
    playHurt();
    if (Health > 0.0f) return;
    // Set before the report, so damage dealt from within playerDied() returns at once.
    dead_ = true;
    if (MissionLink* link = reporter_.link(engine(), "the player's death")) link->playerDied();
}

void PlayerHealth::playHurt() {
    // Closer together than this, blows run into one another: one sound carries them.
    constexpr double burstSeconds = 0.35;
    const double now = engine().clock().time();
    if (!hurtSound || now - lastHurtSound_ < burstSeconds) return;
    AudioSource* source = gameObject().getComponent<AudioSource>();
    if (!source) return;
    // Moves only when a sound plays: blows at 0, 0.2 and 0.4 s sound at 0 and 0.4.
    lastHurtSound_ = now;
    source->playOneShot(hurtSound);
}

void PlayerHealth::receiveShot(const Shot& shot) {
    if (shot.fromPlayer && !shot.explosion) return;
    damage(shot.damage, shot.attacker.get(), false);
}

}  // namespace aegis::game
