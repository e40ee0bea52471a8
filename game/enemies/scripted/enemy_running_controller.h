#pragma once
// A scripted enemy's route: each call runs it (3 units per second) to the next point of
// `moveToPoints`, wrapping round past the last, and tells its `EnemyController` on arrival. The
// first run of all waits `firstRunDelay` s, and so does every run back to point 0.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis::game {

class EnemyRunningController : public Component {
public:
    std::vector<glm::vec3> moveToPoints;
    int currentPointIndex = 0;
    float firstRunDelay = 0.0f;

    static constexpr float RunSpeed = 3.0f;

    void moveToNextPoint();
    Routine runTowardsPoint();
    void halt();

private:
    bool hasRun_ = false;
};

}  // namespace aegis::game
