#pragma once
// The single-component scripted enemy. It fires, dies and is blinded like `EnemyBase`; how it moves
// is up to the optional movement components on its object: a side-stepper
// (`EnemyMovementController`: side-steps alternating with bursts of fire), a route runner
// (`EnemyRunningController`: runs to the next point of its route and fires from there) or a
// position taker (`EnemyTakePositionController`: walks once to its firing position when woken).
// With none of them it stands and fires every `fireSpeed` s.
#include "game/enemies/scripted/scripted_enemy.h"

namespace aegis::game {

class EnemyMovementController;
class EnemyRunningController;
class EnemyTakePositionController;

class EnemyController : public ScriptedEnemy {
public:
    int bulletDamage = 10;
    float fireDurationMin = 1.0f, fireDurationMax = 1.5f;
    float moveDurationMin = 1.5f, moveDurationMax = 2.0f;
    Ref<EnemyMovementController> enemyMovement;
    bool cantMove = false;
    Ref<EnemyRunningController> enemyRunning;
    bool isRunning = false;

    // The fire and move cycle: a burst, then a side-step, and again.
    void stopAndFire();
    void startMovingAgain();
    // Constant fire: a shot every `fireSpeed` s, the first `fireSpeed` s from now.
    void startFiringAfterLocking();
    // The route runner arrived: it faces the player and fires from the point.
    void stopRunningAndAim();

    void update() override;

protected:
    int shotDamage() const override { return bulletDamage; }
    bool firesAtAnythingAboveGround() const override { return true; }
    float flashDelayMax() const override { return 1.5f; }
    void activate() override;
    void stopForFlash() override;
    void showFlashed() override;
    void recover() override;
    void stopForDeath() override;

private:
    void fireShot();
    void stopFiring() { cancelInvoke(&EnemyController::fireShot); }
    void stopMovers();
    EnemyTakePositionController* positionTaker() const;
};

}  // namespace aegis::game
