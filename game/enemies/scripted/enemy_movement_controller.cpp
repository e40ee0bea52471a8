/*
 * Walks the object back and forth in update while canMove is set, with one animator flag for each
 * direction. startMoving and stopMoving change canMove and the flags together, so movement and
 * animation stay in step.
 */
#include "game/enemies/scripted/enemy_movement_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/enemies/scripted/scripted_enemy_rules.h"

namespace aegis::game {

void EnemyMovementController::awake() {
    initialPos = gameObject().position();
    targetPos = maxMoveTo;
}

Routine EnemyMovementController::startChangingPos() {
    co_await wait(startWait);
    startMoving();
}

void EnemyMovementController::startMoving() {
    canMove = true;
    setWalk(isMoveRight, true);
}

void EnemyMovementController::stopMoving() {
    canMove = false;
    setWalk(true, false);
    setWalk(false, false);
}

void EnemyMovementController::halt() {
    // A start still waiting in startChangingPos would set the enemy walking again after the stop.
    stopAllRoutines();
    cancelInvoke();
    stopMoving();
}

void EnemyMovementController::update() {
    if (!canMove) return;
    if (!paceBetweenEnds(gameObject(), targetPos, initialPos, maxMoveTo, movementSpeed * engine().clock().deltaTime()))
        return;
    // The old flag goes off before isMoveRight flips; afterwards setWalk would address the other
    // one.
    setWalk(isMoveRight, false);
    isMoveRight = !isMoveRight;
    setWalk(isMoveRight, true);
}

void EnemyMovementController::setWalk(bool right, bool on) const {
    setWalkWhileAiming(gameObject().getComponent<Animator>(), right, on);
}

}  // namespace aegis::game
