/*
 * Routes hits on one collider's object to the controller it belongs to. Shots go through
 * `ApplyDamage`, which scales them for this part; blasts and flashes skip that step and go to the
 * controller directly. Both ways ask `owner` first, so a part without a controller drops its hits.
 */
#include "game/enemies/terrorist/enemy_damage_relay.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/enemies/terrorist/terrorist_controller.h"

namespace aegis::game {

void EnemyDamageRelay::onEnable() { placement_ = &gameObject(); }

void EnemyDamageRelay::start() { owner(); }

TerroristController* EnemyDamageRelay::owner() {
    // Kept once found; while there is none, each call searches again, so a controller added later
    // is still picked up.
    if (!damageManager) damageManager = gameObject().getComponentInParent<TerroristController>();
    if (!damageManager && !toldMissing_) {
        toldMissing_ = true;
        Log::line("EnemyDamageRelay on '", gameObject().path(),
                  "': no TerroristController on it or above it; hits here do nothing");
    }
    return damageManager.get();
}

void EnemyDamageRelay::ApplyDamage(float damage, const glm::vec3& attackDir, const glm::vec3& attackerPos,
                                   GameObject* attacker, bool /*isPlayer*/, bool isExplosion, bool isHeadHit) {
    // With a multiplier of 2, a shot of 20 arrives as 40.
    if (TerroristController* terrorist = owner())
        terrorist->damageHit(damage * damageMultiplier, attackDir, attackerPos, attacker, false, isExplosion,
                             isHeadHit);
}

void EnemyDamageRelay::receiveShot(const Shot& shot) {
    TerroristController* terrorist = owner();
    if (!terrorist) return;
    if (shot.explosion) {
        // One blast can reach several parts of the same body; asking the controller they share
        // lets only the first count.
        if (terrorist->alreadyHitBy(shot)) return;
        terrorist->damageHit(shot.damage, shot.direction, shot.attackerPosition, shot.attacker.get(), false, true,
                             false);
        return;
    }
    ApplyDamage(shot.damage, shot.direction, shot.attackerPosition, shot.attacker.get(), shot.fromPlayer, false,
                isHead);
}

void EnemyDamageRelay::receiveFlash(float /*seconds*/) {
    if (TerroristController* terrorist = owner()) terrorist->MakeEnemyFlash();
}

}  // namespace aegis::game
