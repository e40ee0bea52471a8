/*
 * One routine makes one run and then starts the next with a random stay as its wait, so the shots
 * begun on arrival fill that stay. A flash or death stops the routine and the timers. After a
 * flash the inherited recovery fires from where the enemy stands and does not resume the route.
 */
#include "game/enemies/scripted/enemy_runner.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/enemies/scripted/straight_run.h"

namespace aegis::game {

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
    // Ends the firing of the last stay, so that it does not shoot while running.
    cancelInvoke();
    // Stepping comes before use: without stopAtLast, three entries are visited as 1, 2, 0, 1.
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
    const glm::vec3 point = moveToPoints[static_cast<std::size_t>(currentPointIndex)];
    setBool("Run", true);
    co_await runStraightTo(gameObject(), point, RunSpeed, engine().clock());
    canLookAtPlayer = true;
    setBool("Run", false);
    fireAfter(fireSpeed());
    startRoutine(runAtPoint(Random::Range(stayTimeMin, stayTimeMax)));
}

void EnemyRunner::flashedEnemy() {
    EnemyVariant::flashedEnemy();
    // The stopped routine can no longer clear this itself.
    setBool("Run", false);
}

void EnemyRunner::deadAction() {
    EnemyVariant::deadAction();
    setBool("Run", false);
}

}  // namespace aegis::game
