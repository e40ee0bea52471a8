/*
 * Gives the registry a string name for each component type here, with the fields and operations
 * that can be reached by name. Two templates add the members that several types share, and the
 * types then chain on their own. The names are plain strings beside member pointers: renaming a
 * C++ member breaks the build at its pointer but leaves the string as it was, so the two must be
 * kept in step by hand.
 */
#include "game/enemies/scripted/register_scripted_enemies.h"

#include "engine/data/type_registry.h"
#include "game/enemies/scripted/enemy_base.h"
#include "game/enemies/scripted/enemy_controller.h"
#include "game/enemies/scripted/enemy_gun_muzzel_controller.h"
#include "game/enemies/scripted/enemy_hider.h"
#include "game/enemies/scripted/enemy_movement_controller.h"
#include "game/enemies/scripted/enemy_runner.h"
#include "game/enemies/scripted/enemy_running_controller.h"
#include "game/enemies/scripted/enemy_stationary.h"
#include "game/enemies/scripted/enemy_strafer.h"
#include "game/enemies/scripted/enemy_take_position_controller.h"
#include "game/mission/level_controller.h"

namespace aegis::game {

namespace {

// The fields and entry points both families share.
template <class T>
ComponentType<T>& scriptedEnemy(ComponentType<T>& type) {
    // Works on the entry of the concrete class T, so one list serves both EnemyBase and
    // EnemyController, and the returned entry still accepts the fields that only T has.
    return type.field("HP", &T::HP)
        .field("target", &T::target)
        .field("isDead", &T::isDead)
        .field("levelController", &T::levelController)
        .field("animator", &T::animator)
        .field("fireSpeed", &T::fireSpeed)
        .field("enemyShootLayerMask", &T::enemyShootLayerMask)
        .field("bulletPoint", &T::bulletPoint)
        .field("fireSound", &T::fireSound)
        .field("colliders", &T::colliders)
        .field("flashDuration", &T::flashDuration)
        .field("isFlashed", &T::isFlashed)
        .field("isAboveGround", &T::isAboveGround)
        .field("centerPoint", &T::centerPoint)
        .field("hasRagdoll", &T::hasRagdoll)
        .operation("hitByGrenade", &T::hitByGrenade)
        .operation("hitByFlash", &T::hitByFlash);
}

// The members that the four scripts inherit from EnemyVariant. That class has a pure virtual
// activateEnemy and cannot be created, so its fields are added to each script's entry instead of
// an entry of its own.
template <class T>
ComponentType<T>& variant(ComponentType<T>& type) {
    return type.field("canLookAtPlayer", &T::canLookAtPlayer).field("enemyBase", &T::enemyBase);
}

}  // namespace

void registerScriptedEnemyComponents(TypeRegistry& registry) {
    // The helpers take a non-const reference, which a temporary cannot bind to, so the entry is
    // kept in a variable before it is passed on.
    auto base = registry.add<EnemyBase>("EnemyBase");
    scriptedEnemy(base)
        .field("isStationary", &EnemyBase::isStationary)
        .field("isStraffer", &EnemyBase::isStraffer)
        .field("isRunner", &EnemyBase::isRunner)
        .field("isHider", &EnemyBase::isHider)
        .field("fireStrength", &EnemyBase::fireStrength);

    auto stationary = registry.add<EnemyStationary>("EnemyStationary");
    // The stationary script has no settings of its own; its rate of fire comes from the fireSpeed
    // of its EnemyBase.
    variant(stationary);
    auto strafer = registry.add<EnemyStrafer>("EnemyStrafer");
    // initialPos and targetPos are overwritten in awake, the first with the object's position and
    // the second with maxMoveToPos, so values set before that do not last.
    variant(strafer)
        .field("strafeSpeed", &EnemyStrafer::strafeSpeed)
        .field("fireIntervalMin", &EnemyStrafer::fireIntervalMin)
        .field("fireIntervalMax", &EnemyStrafer::fireIntervalMax)
        .field("strafIntervalMin", &EnemyStrafer::strafIntervalMin)
        .field("strafIntervalMax", &EnemyStrafer::strafIntervalMax)
        .field("initialPos", &EnemyStrafer::initialPos)
        .field("maxMoveToPos", &EnemyStrafer::maxMoveToPos)
        .field("isMoveRight", &EnemyStrafer::isMoveRight)
        .field("startWait", &EnemyStrafer::startWait)
        .field("targetPos", &EnemyStrafer::targetPos)
        .field("canMove", &EnemyStrafer::canMove);
    auto runner = registry.add<EnemyRunner>("EnemyRunner");
    // Entry 0 of moveToPoints is replaced in awake. currentPointIndex is stepped before use, so a
    // value of 0 sends the first run to entry 1 if there is one.
    variant(runner)
        .field("moveToPoints", &EnemyRunner::moveToPoints)
        .field("currentPointIndex", &EnemyRunner::currentPointIndex)
        .field("startDelay", &EnemyRunner::startDelay)
        .field("stayTimeMin", &EnemyRunner::stayTimeMin)
        .field("stayTimeMax", &EnemyRunner::stayTimeMax)
        .field("stopAtLast", &EnemyRunner::stopAtLast);
    auto hider = registry.add<EnemyHider>("EnemyHider");
    // Each pair bounds a random draw that is made anew whenever its phase starts.
    variant(hider)
        .field("hideTimeMin", &EnemyHider::hideTimeMin)
        .field("hideTimeMax", &EnemyHider::hideTimeMax)
        .field("fireTimeMin", &EnemyHider::fireTimeMin)
        .field("fireTimeMax", &EnemyHider::fireTimeMax);

    auto controller = registry.add<EnemyController>("EnemyController");
    // stopRunningAndAim is not among the operations; EnemyRunningController calls it directly on
    // arrival.
    scriptedEnemy(controller)
        .field("bulletDamage", &EnemyController::bulletDamage)
        .field("fireDurationMin", &EnemyController::fireDurationMin)
        .field("fireDurationMax", &EnemyController::fireDurationMax)
        .field("moveDurationMin", &EnemyController::moveDurationMin)
        .field("moveDurationMax", &EnemyController::moveDurationMax)
        .field("enemyMovement", &EnemyController::enemyMovement)
        .field("cantMove", &EnemyController::cantMove)
        .field("enemyRunning", &EnemyController::enemyRunning)
        .field("isRunning", &EnemyController::isRunning)
        .operation("stopAndFire", &EnemyController::stopAndFire)
        .operation("startMovingAgain", &EnemyController::startMovingAgain)
        .operation("startFiringAfterLocking", &EnemyController::startFiringAfterLocking);
    // Setting canMove by name moves the object without switching on its walk animation; the
    // startMoving operation does both.
    registry.add<EnemyMovementController>("EnemyMovementController")
        .field("maxMoveTo", &EnemyMovementController::maxMoveTo)
        .field("initialPos", &EnemyMovementController::initialPos)
        .field("movementSpeed", &EnemyMovementController::movementSpeed)
        .field("startWait", &EnemyMovementController::startWait)
        .field("canMove", &EnemyMovementController::canMove)
        .field("isMoveRight", &EnemyMovementController::isMoveRight)
        .field("targetPos", &EnemyMovementController::targetPos)
        .operation("startMoving", &EnemyMovementController::startMoving)
        .operation("stopMoving", &EnemyMovementController::stopMoving);
    // hasRun_ is not listed, so changing currentPointIndex by name does not bring back the wait of
    // the first run.
    registry.add<EnemyRunningController>("EnemyRunningController")
        .field("moveToPoints", &EnemyRunningController::moveToPoints)
        .field("currentPointIndex", &EnemyRunningController::currentPointIndex)
        .field("firstRunDelay", &EnemyRunningController::firstRunDelay)
        .operation("moveToNextPoint", &EnemyRunningController::moveToNextPoint);
    // started_ is not listed either: a new positionToTake written after the walk was made does not
    // let takePosition send the enemy again.
    registry.add<EnemyTakePositionController>("EnemyTakePositionController")
        .field("positionToTake", &EnemyTakePositionController::positionToTake)
        .field("moveRight", &EnemyTakePositionController::moveRight)
        .field("movementSpeed", &EnemyTakePositionController::movementSpeed)
        .field("startWaitTime", &EnemyTakePositionController::startWaitTime)
        .field("initialPos", &EnemyTakePositionController::initialPos);
    // ShowTime is a compile-time constant and has no field; disableObj called by name hides the
    // flash before its timer does.
    registry.add<EnemyGunMuzzelController>("EnemyGunMuzzelController")
        .operation("disableObj", &EnemyGunMuzzelController::disableObj);
}

}  // namespace aegis::game
