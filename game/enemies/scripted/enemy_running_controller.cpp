/*
 * A call to moveToNextPoint replaces any run in progress with one to the next point, and on
 * arrival the routine hands control to the EnemyController.
 */
#include "game/enemies/scripted/enemy_running_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/enemies/scripted/straight_run.h"
#include "game/enemies/scripted/enemy_controller.h"

namespace aegis::game {

void EnemyRunningController::moveToNextPoint() {
    if (moveToPoints.empty()) return;
    ++currentPointIndex;
    if (currentPointIndex >= static_cast<int>(moveToPoints.size())) currentPointIndex = 0;
    // Two runs at once would both move the object.
    stopAllRoutines();
    startRoutine(runTowardsPoint());
}

Routine EnemyRunningController::runTowardsPoint() {
    const bool firstRun = !hasRun_;
    // Marked before the wait, so a first run cut short does not count as the first again.
    hasRun_ = true;
    // With three points the runs go to 1, 2, 0, 1, and the first and third of them wait.
    if (firstRun || currentPointIndex == 0) co_await wait(firstRunDelay);
    GameObject& self = gameObject();
    if (Animator* animator = self.getComponent<Animator>()) animator->setBool("Run", true);
    co_await runStraightTo(self, moveToPoints[static_cast<std::size_t>(currentPointIndex)], RunSpeed, engine().clock());
    if (auto* controller = self.getComponent<EnemyController>()) controller->stopRunningAndAim();
}

void EnemyRunningController::halt() {
    stopAllRoutines();
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setBool("Run", false);
}

}  // namespace aegis::game
