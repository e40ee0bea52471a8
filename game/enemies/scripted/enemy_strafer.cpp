/*
 * Walking and firing are two timer callbacks that schedule each other, while update does the
 * moving whenever canMove is set. The shots are a separate chain, stopped when a walk begins and
 * started afresh when it ends.
 */
#include "game/enemies/scripted/enemy_strafer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/enemies/scripted/scripted_enemy_rules.h"

namespace aegis::game {

void EnemyStrafer::awake() {
    EnemyVariant::awake();
    initialPos = gameObject().position();
    targetPos = maxMoveToPos;
}

void EnemyStrafer::activateEnemy() {
    canLookAtPlayer = true;
    invoke(&EnemyStrafer::startStrafing, startWait);
}

void EnemyStrafer::startStrafing() {
    stopFiring();
    canMove = true;
    setWalk(isMoveRight, true);
    invoke(&EnemyStrafer::stopStraffing, Random::Range(strafIntervalMin, strafIntervalMax));
}

void EnemyStrafer::stopStraffing() {
    canMove = false;
    setWalk(true, false);
    setWalk(false, false);
    // The first shot comes fireSpeed s into the stand: with a fireSpeed of 1 s and a stand of 1.5
    // s it fires once.
    fireAfter(fireSpeed());
    invoke(&EnemyStrafer::startStrafing, Random::Range(fireIntervalMin, fireIntervalMax));
}

void EnemyStrafer::update() {
    EnemyVariant::update();
    if (!canMove) return;
    if (!paceBetweenEnds(gameObject(), targetPos, initialPos, maxMoveToPos, strafeSpeed * engine().clock().deltaTime()))
        return;
    // Cleared while isMoveRight still names the old direction.
    setWalk(isMoveRight, false);
    isMoveRight = !isMoveRight;
    setWalk(isMoveRight, true);
}

void EnemyStrafer::deadAction() {
    EnemyVariant::deadAction();
    // stopScript leaves canMove alone, and update would go on moving the body.
    canMove = false;
}

void EnemyStrafer::setWalk(bool right, bool on) const {
    setWalkWhileAiming(enemyBase ? enemyBase->animator.get() : nullptr, right, on);
}

}  // namespace aegis::game
