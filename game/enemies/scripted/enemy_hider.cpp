/*
 * Two timer callbacks schedule each other, so the enemy alternates between crouching and firing
 * until its timers are cancelled.
 */
#include "game/enemies/scripted/enemy_hider.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace aegis::game {

void EnemyHider::activateEnemy() {
    canLookAtPlayer = true;
    if (!enemyBase) enemyBase = gameObject().getComponent<EnemyBase>();
    hideBehind();
}

void EnemyHider::hideBehind() {
    // Drops the chain of shots too, which would otherwise go on while it crouches.
    cancelInvoke();
    setBool("crouch", true);
    invoke(&EnemyHider::comeOutAndFire, Random::Range(hideTimeMin, hideTimeMax));
}

void EnemyHider::comeOutAndFire() {
    setBool("crouch", false);
    fireAfter(1.0f);
    // At the shortest default of 2 s, the first shot at 1 s still falls inside the stand.
    invoke(&EnemyHider::hideBehind, Random::Range(fireTimeMin, fireTimeMax));
}

void EnemyHider::recoverFromFlash() {
    // It does not hide again after a flash: it stands and fires.
    setBool("crouch", false);
    EnemyVariant::recoverFromFlash();
}

}  // namespace aegis::game
