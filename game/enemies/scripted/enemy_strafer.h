#pragma once
// The strafing script: woken, it waits `startWait` s, then walks between its own position and
// `maxMoveToPos` while aiming, stopping now and then to fire. Walks last a random time in
// [strafIntervalMin, strafIntervalMax], stands of firing one in [fireIntervalMin, fireIntervalMax].
#include <glm/glm.hpp>

#include "game/enemies/scripted/enemy_variant.h"

namespace aegis::game {

class EnemyStrafer : public EnemyVariant {
public:
    float strafeSpeed = 1.0f;  // units per second
    float fireIntervalMin = 1.0f, fireIntervalMax = 2.0f;
    float strafIntervalMin = 1.0f, strafIntervalMax = 2.0f;
    glm::vec3 initialPos{0.0f};
    glm::vec3 maxMoveToPos{0.0f};
    bool isMoveRight = true;
    float startWait = 0.0f;
    glm::vec3 targetPos{0.0f};
    bool canMove = false;

    void activateEnemy() override;
    void deadAction() override;
    void startStrafing();
    void stopStraffing();

    void awake() override;
    void update() override;

private:
    void setWalk(bool right, bool on) const;
};

}  // namespace aegis::game
