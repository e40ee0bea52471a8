/*
 * Runs an enemy that takes a post, alternates moving with bursts of fire, runs to a point, or
 * fires steadily, depending on its movement components. In the alternating case stopAndFire() and
 * startMovingAgain() schedule each other after random delays. A flash cancels both timers and
 * halts the movers; recovery enters the cycle again, or steady fire if the enemy cannot move.
 */
#include "game/enemies/scripted/enemy_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/enemies/scripted/enemy_movement_controller.h"
#include "game/enemies/scripted/enemy_running_controller.h"
#include "game/enemies/scripted/enemy_take_position_controller.h"

namespace aegis::game {

namespace {
constexpr float FirstShotOfBurst = 0.3f;
constexpr float FirstBurstMin = 1.5f, FirstBurstMax = 2.0f;
}  // namespace

EnemyTakePositionController* EnemyController::positionTaker() const {
    return gameObject().getComponent<EnemyTakePositionController>();
}

void EnemyController::activate() {
    // A position taker walks to its post first; it starts the constant fire when it gets there.
    if (EnemyTakePositionController* taker = positionTaker(); taker && taker->takePosition()) return;
    if (enemyMovement && !cantMove) {
        enemyMovement->startRoutine(enemyMovement->startChangingPos());
        // The first burst comes 1.5 to 2 seconds after it sets off; from then on the two halves of
        // the cycle schedule each other.
        invoke(&EnemyController::stopAndFire, Random::Range(FirstBurstMin, FirstBurstMax));
    } else if (!enemyRunning) {
        startFiringAfterLocking();
    } else {
        enemyRunning->moveToNextPoint();
        // While this is set, update() does not turn it toward the player; stopRunningAndAim()
        // clears it.
        isRunning = true;
    }
}

void EnemyController::update() {
    if (isDead) return;
    if (target && !isRunning) {
        faceTarget(engine().clock().deltaTime());
    } else if (!enemyRunning && enemyMovement && enemyMovement->canMove) {
        enemyMovement->stopMoving();
    }
}

void EnemyController::stopAndFire() {
    if (enemyMovement) enemyMovement->stopMoving();
    stopFiring();
    // With a fireSpeed of 0.5, shots fall 0.3, 0.8 and 1.3 seconds into the burst, and so on until
    // startMovingAgain() ends it.
    invokeRepeating(&EnemyController::fireShot, FirstShotOfBurst, fireSpeed);
    invoke(&EnemyController::startMovingAgain, Random::Range(fireDurationMin, fireDurationMax));
}

void EnemyController::startMovingAgain() {
    stopFiring();
    if (enemyMovement) enemyMovement->startMoving();
    invoke(&EnemyController::stopAndFire, Random::Range(moveDurationMin, moveDurationMax));
}

void EnemyController::startFiringAfterLocking() {
    stopFiring();
    // Here the first shot waits a full fireSpeed too, and no end is scheduled.
    invokeRepeating(&EnemyController::fireShot, fireSpeed, fireSpeed);
}

void EnemyController::stopRunningAndAim() {
    if (animator) animator->setBool("Run", false);
    isRunning = false;
    // From its point it fights like any other enemy: it faces the player and fires.
    if (!isDead && !isFlashed) startFiringAfterLocking();
}

void EnemyController::fireShot() { fireAtPlayer(); }

void EnemyController::stopMovers() {
    if (enemyMovement) enemyMovement->halt();
    if (enemyRunning) enemyRunning->halt();
    if (EnemyTakePositionController* taker = positionTaker()) taker->halt();
    isRunning = false;
}

void EnemyController::stopForFlash() {
    target.reset();
    stopFiring();
    // Left pending, either timer would set the blinded enemy firing or moving again.
    cancelInvoke(&EnemyController::stopAndFire);
    cancelInvoke(&EnemyController::startMovingAgain);
    stopMovers();
}

void EnemyController::showFlashed() {
    target.reset();
    stopFiring();
}

void EnemyController::recover() {
    if (cantMove)
        startFiringAfterLocking();
    else
        startMovingAgain();
}

void EnemyController::stopForDeath() { stopMovers(); }

}  // namespace aegis::game
