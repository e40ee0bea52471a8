#pragma once
// A scripted enemy's walk to its firing position: when its `EnemyController` wakes, it waits
// `startWaitTime` s, walks sideways while aiming to `positionToTake` and from there the enemy
// fires for good. It walks once; a later wake does not send it again.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis::game {

class EnemyTakePositionController : public Component {
public:
    glm::vec3 positionToTake{0.0f};
    bool moveRight = true;
    float movementSpeed = 1.5f;
    float startWaitTime = 0.0f;
    glm::vec3 initialPos{0.0f};

    // Waits, then shows the walk without moving (a figure that only looks like it sets off).
    Routine startMovingEnemy();
    // Waits, walks to the position and starts the enemy's constant fire there.
    Routine moveToTargetPosition();
    // Starts the walk unless it was made already; false when it was.
    bool takePosition();
    void halt();

    bool hasTaken() const { return taken_; }

private:
    bool started_ = false;
    bool taken_ = false;
};

}  // namespace aegis::game
