#include "game/enemies/scripted/enemy_running_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/enemies/scripted/enemy_controller.h"

namespace aegis::game {

namespace {
constexpr float Arrived = 0.1f;
}

void EnemyRunningController::moveToNextPoint() {
    if (moveToPoints.empty()) return;
    ++currentPointIndex;
    if (currentPointIndex >= static_cast<int>(moveToPoints.size())) currentPointIndex = 0;
    stopAllRoutines();
    startRoutine(runTowardsPoint());
}

Routine EnemyRunningController::runTowardsPoint() {
    const bool firstRun = !hasRun_;
    hasRun_ = true;
    if (firstRun || currentPointIndex == 0) co_await wait(firstRunDelay);
    GameObject& self = gameObject();
    Animator* animator = self.getComponent<Animator>();
    const glm::vec3 point = moveToPoints[static_cast<std::size_t>(currentPointIndex)];
    glm::vec3 facing = point - self.position();
    facing.y = 0.0f;
    if (glm::length(facing) > 1e-4f) self.setRotation(math::lookRotation(facing));
    if (animator) animator->setBool("Run", true);
    while (glm::distance(self.position(), point) > Arrived) {
        self.setPosition(math::moveTowards(self.position(), point, RunSpeed * engine().clock().deltaTime()));
        co_await nextFrame();
    }
    if (auto* controller = self.getComponent<EnemyController>()) controller->stopRunningAndAim();
}

void EnemyRunningController::halt() {
    stopAllRoutines();
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setBool("Run", false);
}

}  // namespace aegis::game
