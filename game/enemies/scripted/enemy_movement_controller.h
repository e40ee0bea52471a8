#pragma once
// A scripted enemy's side-step: walking between its own position and `maxMoveTo` while it aims
// ("walkRightWhileAiming" / "walkLeftWhileAiming"). Only its `EnemyController` starts and stops it.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis::game {

class EnemyMovementController : public Component {
public:
    glm::vec3 maxMoveTo{0.0f};
    glm::vec3 initialPos{0.0f};
    float movementSpeed = 1.5f;
    float startWait = 0.0f;
    bool canMove = false;
    bool isMoveRight = true;
    glm::vec3 targetPos{0.0f};

    void startMoving();
    void stopMoving();
    // Waits `startWait` s, then starts moving.
    Routine startChangingPos();
    // Stops moving and drops a pending start.
    void halt();

    void awake() override;
    void update() override;

private:
    void setWalk(bool right, bool on) const;
};

}  // namespace aegis::game
