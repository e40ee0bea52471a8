// The single-component gunman and its movement components: the fire and move cycle of the
// side-stepper, constant fire, the route runner, the walk to a firing position, the muzzle flash,
// and shots from above ground.
#include "game/enemies/scripted/enemy_movement_controller.h"
#include "game/enemies/scripted/enemy_running_controller.h"
#include "game/enemies/scripted/enemy_stationary.h"
#include "game/enemies/scripted/enemy_take_position_controller.h"
#include "tests/game/scripted_enemy_yard.h"

namespace aegis::game::testing {
namespace {

// Runs the single-component gunman through timed fights. A test adds and wires the movers before
// the figure is finished, wakes the gunman with sawPlayerInRange, notes that moment and then
// compares shots, position and animation flags at set times after it. Times are sampled once a
// frame, so comparisons allow a frame or two of slack or look shortly before and after the
// expected moment. The last test sets this gunman beside the multi-component one to show where
// their rules for firing differ.
class Controller : public ScriptedEnemyYard {
protected:
    // A gunman of the single-component family; `setUp` adds its movers.
    EnemyController& controllerGunman(const glm::vec3& feet, float fireSpeed,
                                      const std::function<void(EnemyController&, GameObject&)>& setUp = {}) {
        // The component is created inside the callback, so its address is carried out through this
        // pointer; the figure owns it.
        EnemyController* enemy = nullptr;
        gunman(feet, [&](GameObject& figure) {
            enemy = &figure.addComponent<EnemyController>();
            arm(*enemy, figure, fireSpeed);
            if (setUp) setUp(*enemy, figure);
        });
        return *enemy;
    }
};

TEST_F(Controller, SideSteppersAlternateBurstsAndSteps) {
    player();
    EnemyMovementController* mover = nullptr;
    EnemyController& enemy = controllerGunman({0.0f, 0.0f, 0.0f}, 0.5f, [&](EnemyController& e, GameObject& figure) {
        mover = &figure.addComponent<EnemyMovementController>();
        mover->startWait = 0.5f;
        mover->movementSpeed = 1.0f;
        mover->maxMoveTo = {3.0f, 0.0f, 0.0f};
        e.enemyMovement = mover;
        // Equal minimum and maximum leave no random spread, so the phase lengths can be checked as
        // numbers.
        e.fireDurationMin = e.fireDurationMax = 1.0f;
        e.moveDurationMin = e.moveDurationMax = 1.0f;
    });
    enemy.sawPlayerInRange(playerBody);
    const float woke = now();
    // A value of -1 means not seen yet; each moment is stored the first time it occurs and is not
    // overwritten.
    float startedMoving = -1.0f, firstStop = -1.0f, firstShot = -1.0f, movingAgain = -1.0f;
    int shotsInFirstBurst = 0;
    while (now() < woke + 5.0f) {
        play(1, Frame);
        const float t = now() - woke;
        if (startedMoving < 0.0f && mover->canMove) startedMoving = t;
        // Looked for only after the first step has begun, since canMove is also false during the
        // opening wait.
        if (startedMoving >= 0.0f && firstStop < 0.0f && !mover->canMove) firstStop = t;
        if (firstShot < 0.0f && enemy.shotsFired() > 0) firstShot = t;
        if (firstStop >= 0.0f && movingAgain < 0.0f && mover->canMove) {
            movingAgain = t;
            // Taken as the next step starts, so the count covers exactly one burst.
            shotsInFirstBurst = enemy.shotsFired();
        }
    }
    EXPECT_NEAR(startedMoving, 0.5f, 2 * Frame);
    // Stepping starts at 0.5 s and lasts at least its 1 s, so 1.5 s is the earliest stop; the stop
    // may come up to half a second later.
    EXPECT_GE(firstStop, 1.5f - Frame);
    EXPECT_LE(firstStop, 2.0f + Frame);
    EXPECT_NEAR(firstShot, firstStop + 0.3f, 2 * Frame);
    EXPECT_NEAR(movingAgain, firstStop + 1.0f, 2 * Frame);
    // With 0.5 s between shots, a third would fall 1.3 s into the burst, after the 1 s burst has
    // ended.
    EXPECT_EQ(shotsInFirstBurst, 2);  // 0.3 and 0.8 s into the burst
    EXPECT_GT(enemy.gameObject().position().x, 0.5f);
}

TEST_F(Controller, CantMoveFiresEveryFireSpeedAndNeverStepsEvenAfterAFlash) {
    player();
    EnemyMovementController* mover = nullptr;
    EnemyController& enemy = controllerGunman({0.0f, 0.0f, 0.0f}, 1.0f, [&](EnemyController& e, GameObject& figure) {
        mover = &figure.addComponent<EnemyMovementController>();
        mover->maxMoveTo = {3.0f, 0.0f, 0.0f};
        e.enemyMovement = mover;
        // The mover is wired up and has somewhere to go, so it is this flag alone that keeps the
        // gunman in place.
        e.cantMove = true;
    });
    enemy.sawPlayerInRange(playerBody);
    const float woke = now();
    runTo(woke + 3.1f);
    // Shots fall at 1, 2 and 3 s; the extra 0.1 s keeps the check off the exact moment of the
    // third.
    EXPECT_EQ(enemy.shotsFired(), 3);
    enemy.hitByFlash({0.0f, 0.0f, 20.0f});  // 20 units: the shortest blindness, 2 s
    EXPECT_FLOAT_EQ(enemy.flashDuration, 2.0f);
    // Just before sight returns at 3.1 + 2 = 5.1 s, so the gunman must still be blind with no shot
    // added.
    runTo(woke + 5.0f);
    EXPECT_TRUE(enemy.isFlashed);
    EXPECT_EQ(enemy.shotsFired(), 3);
    runTo(woke + 8.2f);  // sight back at 5.1; shots at 6.1, 7.1, 8.1
    EXPECT_FALSE(enemy.isFlashed);
    EXPECT_EQ(enemy.shotsFired(), 6);
    EXPECT_FALSE(mover->canMove);
    EXPECT_NEAR(enemy.gameObject().position().x, 0.0f, 1e-4f);
}

TEST_F(Controller, ARouteRunnerWokenOnceRunsToItsNextPointAndFightsFromThere) {
    player();
    EnemyRunningController* route = nullptr;
    EnemyController& enemy = controllerGunman({0.0f, 0.0f, 0.0f}, 0.5f, [&](EnemyController& e, GameObject& figure) {
        route = &figure.addComponent<EnemyRunningController>();
        route->moveToPoints = {{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}};
        route->firstRunDelay = 0.5f;
        e.enemyRunning = route;
    });
    enemy.sawPlayerInRange(playerBody);
    enemy.sawPlayerInRange(playerBody);  // a second wake sends it nowhere
    const float woke = now();
    // Waits 0.5 s, runs 3 units at 3 per second, then stands at point 1 and fires.
    struct Row {
        float t;
        bool running;
        float x;
    };
    // The first row expects isRunning at 0.4 s although the gunman has not moved: the flag is
    // already up during the delay. At 1.0 s it has run for 0.5 s, which makes 1.5 units.
    for (const Row r : {Row{0.4f, true, 0.0f}, Row{1.0f, true, 1.5f}, Row{1.6f, false, 3.0f}, Row{4.0f, false, 3.0f}}) {
        runTo(woke + r.t);
        SCOPED_TRACE(r.t);
        EXPECT_EQ(enemy.isRunning, r.running);
        EXPECT_NEAR(enemy.gameObject().position().x, r.x, 0.1f);
    }
    // The second wake would otherwise have sent it on to point 2, at x = 6.
    EXPECT_EQ(route->currentPointIndex, 1);
    EXPECT_FALSE(animBool(enemy, "Run"));
    // It arrives at about 1.5 s, which leaves 2.5 s for firing at 0.5 s intervals; three is a
    // lower bound that allows for the turn from running to firing.
    EXPECT_GE(enemy.shotsFired(), 3);
}

TEST_F(Controller, APositionTakerWalksToItsPostOnceAndFiresFromIt) {
    player();
    EnemyTakePositionController* taker = nullptr;
    EnemyController& enemy = controllerGunman({0.0f, 0.0f, 0.0f}, 0.5f, [&](EnemyController&, GameObject& figure) {
        taker = &figure.addComponent<EnemyTakePositionController>();
        taker->positionToTake = {-3.0f, 0.0f, 0.0f};
        // The target lies to the left, and this flag selects the left-hand walking animation
        // checked below.
        taker->moveRight = false;
        taker->movementSpeed = 2.0f;
        taker->startWaitTime = 0.5f;
    });
    enemy.sawPlayerInRange(playerBody);
    const float woke = now();
    struct Row {
        float t;
        bool walking;
        float x;
        int shots;
    };
    // Waits 0.5 s, walks 3 units at 2 per second (there by 1.9: within 0.2), fires from 2.4 on.
    for (const Row r : {Row{0.4f, false, 0.0f, 0}, Row{1.0f, true, -1.0f, 0}, Row{2.0f, false, -2.8f, 0},
                        Row{2.5f, false, -2.8f, 1}, Row{3.5f, false, -2.8f, 3}}) {
        runTo(woke + r.t);
        SCOPED_TRACE(r.t);
        EXPECT_EQ(animBool(enemy, "walkLeftWhileAiming"), r.walking);
        EXPECT_FALSE(animBool(enemy, "walkRightWhileAiming"));
        EXPECT_NEAR(enemy.gameObject().position().x, r.x, 0.1f);
        EXPECT_EQ(enemy.shotsFired(), r.shots);
    }
    EXPECT_TRUE(taker->hasTaken());
    // Once the post is taken, asking again is refused, so a later wake cannot start the walk a
    // second time.
    EXPECT_FALSE(taker->takePosition());
}

TEST_F(Controller, TheMuzzleFlashShowsAtEachShotForATenthOfASecond) {
    player();
    EnemyController& enemy = controllerGunman({0.0f, 0.0f, 0.0f}, 0.5f);
    GameObject& flash = *enemy.bulletPoint->child(0);
    EXPECT_FALSE(flash.activeSelf());
    enemy.sawPlayerInRange(playerBody);
    const float woke = now();
    for (int shot = 1; shot <= 2; ++shot) {
        while (enemy.shotsFired() < shot) play(1, Frame);
        // The loop stops at the first frame that shows the new shot, so this is the time of firing
        // to within a frame.
        const float firedAt = now();
        EXPECT_NEAR(firedAt - woke, 0.5f * shot, 2 * Frame);
        EXPECT_TRUE(flash.activeSelf());
        // 0.08 and 0.12 s lie on either side of the tenth of a second, and both are well before
        // the next shot at 0.5 s.
        runTo(firedAt + 0.08f);
        EXPECT_TRUE(flash.activeSelf());
        runTo(firedAt + 0.12f);
        EXPECT_FALSE(flash.activeSelf());
    }
}

// Of the four cases only the single-component gunman above ground fires: it shoots with the crate
// between it and the player, while the others hold their fire.
TEST_F(Controller, FromAboveGroundACrateInTheWayStillDrawsFireButHurtsNobody) {
    struct Case {
        bool singleComponent;
        bool aboveGround;
        bool fires;
    };
    for (const Case c :
         {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}, Case{false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.singleComponent << c.aboveGround);
        PlayerHealth& health = player({0.0f, 0.0f, 10.0f});
        // The crate reaches from -2 to 4 in height and stands half way to the player, so it blocks
        // the line from the ground and from the platform.
        GameObject& crate = box("Crate", {0.0f, 1.0f, 5.0f}, {3.0f, 6.0f, 1.0f});
        const glm::vec3 feet{0.0f, c.aboveGround ? 4.0f : 0.0f, 0.0f};
        // Its top is level with the gunman's feet, at 0 or at 4.
        GameObject& platform = box("Platform", feet - glm::vec3(0.0f, 0.1f, 0.0f), {2.0f, 0.2f, 2.0f});
        ScriptedEnemy* enemy = nullptr;
        if (c.singleComponent) {
            enemy = &controllerGunman(feet, 0.5f);
        } else {
            enemy = variantGunman<EnemyStationary>(feet, 0.5f, &EnemyBase::isStationary).first;
        }
        enemy->isAboveGround = c.aboveGround;
        enemy->sawPlayerInRange(playerBody);
        // Long enough for about four shots at 0.5 s, so a count of zero means that fire was held
        // and not merely delayed.
        runTo(now() + 2.1f);
        EXPECT_EQ(enemy->shotsFired() > 0, c.fires);
        EXPECT_FLOAT_EQ(health.Health, 100.0f);
        // Clears the whole set-up, the player included, because the next case builds its own at
        // the same places.
        for (GameObject* o : {&crate, &platform, playerBody, &enemy->gameObject()}) engine.world().destroy(*o);
        play(1, Frame);
    }
}

}  // namespace
}  // namespace aegis::game::testing
