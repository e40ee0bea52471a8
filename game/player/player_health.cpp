#include "game/player/player_health.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace aegis::game {

void PlayerHealth::damage(float amount, GameObject* attacker, bool melee) {
    if (dead_ || !(amount > 0.0f)) return;
    lastAttacker_ = attacker;
    lastHitMelee_ = melee;
    Health = std::max(0.0f, Health - amount);
    if (Health > 0.0f) return;
    dead_ = true;
    if (MissionLink* link = reporter_.link(engine(), "the player's death")) link->playerDied();
}

void PlayerHealth::receiveShot(const Shot& shot) {
    if (shot.fromPlayer && !shot.explosion) return;
    damage(shot.damage, shot.attacker.get(), false);
}

}  // namespace aegis::game
