#pragma once
// The running script: woken, it waits `startDelay` s, then runs (4 units per second) to the next
// entry of its route, fires from there for a random time in [stayTimeMin, stayTimeMax] and runs
// on. Past the last entry it stays and fires for good (`stopAtLast`) or starts the route again.
// Entry 0 is the enemy's own position when it first wakes up in the scene.
#include <vector>

#include <glm/glm.hpp>

#include "game/enemies/scripted/enemy_variant.h"

namespace aegis::game {

class EnemyRunner : public EnemyVariant {
public:
    std::vector<glm::vec3> moveToPoints;
    int currentPointIndex = 0;
    float startDelay = 0.0f;
    float stayTimeMin = 2.0f, stayTimeMax = 3.0f;
    bool stopAtLast = false;

    static constexpr float RunSpeed = 4.0f;

    void activateEnemy() override;
    void flashedEnemy() override;
    void deadAction() override;
    Routine runAtPoint(float startWait);

    void awake() override;
};

}  // namespace aegis::game
