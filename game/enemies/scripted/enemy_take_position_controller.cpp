/*
 * takePosition starts a routine that moves the object frame by frame and then has the
 * EnemyController begin constant fire. started_ marks a walk begun and taken_ one completed, so a
 * walk halted halfway leaves started_ true and taken_ false, and takePosition does not begin it
 * again.
 */
#include "game/enemies/scripted/enemy_take_position_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/enemies/scripted/enemy_controller.h"
#include "game/enemies/scripted/scripted_enemy_rules.h"

namespace aegis::game {

namespace {
// Distance in units at which the walk counts as finished; the enemy stays where it is then and is
// not snapped to the exact point.
constexpr float Arrived = 0.2f;
}

Routine EnemyTakePositionController::startMovingEnemy() {
    co_await wait(startWaitTime);
    initialPos = gameObject().position();
    setWalkWhileAiming(gameObject().getComponent<Animator>(), moveRight, true);
}

bool EnemyTakePositionController::takePosition() {
    if (started_) return false;
    started_ = true;
    startRoutine(moveToTargetPosition());
    return true;
}

Routine EnemyTakePositionController::moveToTargetPosition() {
    co_await wait(startWaitTime);
    GameObject& self = gameObject();
    Animator* animator = self.getComponent<Animator>();
    // Read after the wait, so it is the place where the walk really begins.
    initialPos = self.position();
    setWalkWhileAiming(animator, moveRight, true);
    while (glm::distance(self.position(), positionToTake) > Arrived) {
        // At the default 1.5 units per second, a frame of 0.02 s moves it 0.03 units.
        self.setPosition(
            math::moveTowards(self.position(), positionToTake, movementSpeed * engine().clock().deltaTime()));
        co_await nextFrame();
    }
    setWalkWhileAiming(animator, true, false);
    setWalkWhileAiming(animator, false, false);
    taken_ = true;
    if (auto* controller = self.getComponent<EnemyController>()) controller->startFiringAfterLocking();
}

void EnemyTakePositionController::halt() {
    stopAllRoutines();
    Animator* animator = gameObject().getComponent<Animator>();
    setWalkWhileAiming(animator, true, false);
    setWalkWhileAiming(animator, false, false);
}

}  // namespace aegis::game
