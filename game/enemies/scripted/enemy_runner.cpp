#include "game/enemies/scripted/enemy_runner.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace aegis::game {

namespace {
constexpr float Arrived = 0.1f;
}

void EnemyRunner::awake() {
    EnemyVariant::awake();
    if (moveToPoints.empty())
        moveToPoints.push_back(gameObject().position());
    else
        moveToPoints[0] = gameObject().position();
}

void EnemyRunner::activateEnemy() {
    canLookAtPlayer = true;
    startRoutine(runAtPoint(startDelay));
}

Routine EnemyRunner::runAtPoint(float startWait) {
    co_await wait(startWait);
    cancelInvoke();
    ++currentPointIndex;
    canLookAtPlayer = false;
    if (currentPointIndex >= static_cast<int>(moveToPoints.size())) {
        currentPointIndex = 0;
        if (stopAtLast) {
            // Stays at the last entry, firing for good.
            fireAfter(fireSpeed());
            canLookAtPlayer = true;
            co_return;
        }
    }
    GameObject& self = gameObject();
    const glm::vec3 point = moveToPoints[static_cast<std::size_t>(currentPointIndex)];
    glm::vec3 facing = point - self.position();
    facing.y = 0.0f;
    if (glm::length(facing) > 1e-4f) self.setRotation(math::lookRotation(facing));
    setBool("Run", true);
    while (glm::distance(self.position(), point) > Arrived) {
        self.setPosition(math::moveTowards(self.position(), point, RunSpeed * engine().clock().deltaTime()));
        co_await nextFrame();
    }
    canLookAtPlayer = true;
    setBool("Run", false);
    fireAfter(fireSpeed());
    startRoutine(runAtPoint(Random::Range(stayTimeMin, stayTimeMax)));
}

void EnemyRunner::flashedEnemy() {
    EnemyVariant::flashedEnemy();
    setBool("Run", false);
}

void EnemyRunner::deadAction() {
    EnemyVariant::deadAction();
    setBool("Run", false);
}

}  // namespace aegis::game
