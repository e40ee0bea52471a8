/*
 * Shots form a chain: Fire shoots and schedules itself again, fireAfter replaces the chain, and
 * stopScript breaks it along with the turning and the routines. The derived scripts decide when it
 * starts and stops.
 */
#include "game/enemies/scripted/enemy_variant.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace aegis::game {

void EnemyVariant::awake() {
    if (!enemyBase) enemyBase = gameObject().getComponent<EnemyBase>();
}

void EnemyVariant::update() {
    if (canLookAtPlayer && enemyBase && !enemyBase->isDead) enemyBase->faceTarget(engine().clock().deltaTime());
}

void EnemyVariant::Fire() {
    // Returning before the invoke ends the chain once the enemy is dead.
    if (!enemyBase || enemyBase->isDead) return;
    enemyBase->fireAtPlayer();
    // The result of fireAtPlayer is not looked at, so the chain goes on even when no shot was
    // fired.
    invoke(&EnemyVariant::Fire, fireSpeed());
}

void EnemyVariant::fireAfter(float delay) {
    stopFiring();
    invoke(&EnemyVariant::Fire, delay);
}

void EnemyVariant::stopScript() {
    cancelInvoke();
    stopAllRoutines();
    canLookAtPlayer = false;
}

void EnemyVariant::flashedEnemy() { stopScript(); }

void EnemyVariant::recoverFromFlash() {
    canLookAtPlayer = true;
    fireAfter(fireSpeed());
}

void EnemyVariant::deadAction() { stopScript(); }

void EnemyVariant::setBool(const char* name, bool value) const {
    if (enemyBase && enemyBase->animator) enemyBase->animator->setBool(name, value);
}

}  // namespace aegis::game
