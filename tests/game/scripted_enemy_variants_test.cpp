// The four scripts of the variant-driven gunmen, played on the clock: what each is doing and how
// many shots it has fired at each moment after it wakes. The player stands 10 m in front.
#include <span>

#include "game/enemies/scripted/enemy_hider.h"
#include "game/enemies/scripted/enemy_runner.h"
#include "game/enemies/scripted/enemy_stationary.h"
#include "game/enemies/scripted/enemy_strafer.h"
#include "tests/game/scripted_enemy_yard.h"

namespace aegis::game::testing {
namespace {

using Variants = ScriptedEnemyYard;

TEST_F(Variants, StationaryFiresEveryFireSpeedFromWakingOn) {
    PlayerHealth& health = player();
    auto [base, script] = variantGunman<EnemyStationary>({0.0f, 0.0f, 0.0f}, 1.0f, &EnemyBase::isStationary);
    base->fireStrength = 5;
    runTo(0.5f);
    EXPECT_EQ(base->shotsFired(), 0) << "asleep, it does not fire";
    // The test wakes the gunman by a direct call and reads the clock before another frame is
    // played, so every row's time counts from the moment of waking, not from when the gunman was
    // made.
    base->sawPlayerInRange(playerBody);
    const float woke = now();
    struct Row {
        float t;
        int shots;
    };
    for (const Row r : {Row{0.9f, 0}, Row{1.1f, 1}, Row{2.1f, 2}, Row{3.1f, 3}, Row{5.1f, 5}}) {
        runTo(woke + r.t);
        SCOPED_TRACE(r.t);
        EXPECT_TRUE(script->canLookAtPlayer);
        EXPECT_TRUE(animBool(*base, "aimPlayer"));
        EXPECT_EQ(base->shotsFired(), r.shots);
    }
    // Five shots at a fireStrength of 5 take 25 off the player, leaving 75. This also shows that
    // the bullets landed, which shotsFired alone does not.
    EXPECT_FLOAT_EQ(health.Health, 100.0f - 5.0f * 5);
}

TEST_F(Variants, StrafersWalkBetweenTheirEndsAndFireWhileStanding) {
    player();
    auto [base, strafer] =
        variantGunman<EnemyStrafer>({0.0f, 0.0f, 0.0f}, 0.6f, &EnemyBase::isStraffer, [](EnemyStrafer& s) {
            s.startWait = 0.5f;
            s.strafeSpeed = 1.0f;
            // Equal minimum and maximum leave the interval no spread, which is what lets the rows
            // name exact times.
            s.strafIntervalMin = s.strafIntervalMax = 1.0f;
            s.fireIntervalMin = s.fireIntervalMax = 2.0f;
            // The end lies 3 units away and the walker covers only 2 by the last row, so no turn
            // at an end disturbs the x values.
            s.maxMoveToPos = {3.0f, 0.0f, 0.0f};
        });
    base->sawPlayerInRange(playerBody);
    const float woke = now();
    // Walks 0.5-1.5 s (one unit), stands and fires 1.5-3.5 s (shots 2.1, 2.7, 3.3), walks 3.5-4.5.
    struct Row {
        float t;
        bool walking;
        int shots;
        float x;
    };
    // The first shot is due 0.6 s after the stop at 1.5 s, so 2.0 and 2.2 stand on either side of
    // it. In the last row the second walk ended at 4.5 s and the next shot is not due before 5.1
    // s, so the count stays at 3.
    const Row rows[] = {{0.4f, false, 0, 0.0f}, {1.0f, true, 0, 0.5f}, {2.0f, false, 0, 1.0f}, {2.2f, false, 1, 1.0f},
                        {3.4f, false, 3, 1.0f}, {4.0f, true, 3, 1.5f}, {4.9f, false, 3, 2.0f}};
    for (const Row& r : rows) {
        runTo(woke + r.t);
        SCOPED_TRACE(r.t);
        EXPECT_EQ(strafer->canMove, r.walking);
        EXPECT_EQ(animBool(*base, "walkRightWhileAiming"), r.walking);
        EXPECT_EQ(base->shotsFired(), r.shots);
        EXPECT_NEAR(base->gameObject().position().x, r.x, 0.05f);
    }
}

TEST_F(Variants, AStraferTurnsRoundAtEachEnd) {
    player();
    auto [base, strafer] =
        variantGunman<EnemyStrafer>({0.0f, 0.0f, 0.0f}, 5.0f, &EnemyBase::isStraffer, [](EnemyStrafer& s) {
            s.strafeSpeed = 2.0f;
            // A 30 s interval outlasts the 1.8 s played after waking, so the gunman never stops to
            // fire and a change of direction can only come from reaching an end.
            s.strafIntervalMin = s.strafIntervalMax = 30.0f;
            s.maxMoveToPos = {2.0f, 0.0f, 0.0f};
        });
    base->sawPlayerInRange(playerBody);
    runTo(now() + 1.0f);  // reached the far end
    EXPECT_FALSE(strafer->isMoveRight);
    EXPECT_TRUE(animBool(*base, "walkLeftWhileAiming"));
    // The right walk must be cleared as well as the left one set; checking only the new flag would
    // miss a turn that leaves both on.
    EXPECT_FALSE(animBool(*base, "walkRightWhileAiming"));
    runTo(now() + 0.8f);  // back at its own place and off again
    EXPECT_LT(base->gameObject().position().x, 0.5f);
    EXPECT_TRUE(strafer->isMoveRight);
    EXPECT_TRUE(animBool(*base, "walkRightWhileAiming"));
}

TEST_F(Variants, RunnersFireFromEachPointAndStopAtTheLastOrGoRound) {
    // Each pass builds its own player and runner, and the two scripts differ only after the stay
    // at entry 2.
    for (const bool stopAtLast : {true, false}) {
        SCOPED_TRACE(stopAtLast);
        player();
        auto [base, runner] =
            variantGunman<EnemyRunner>({0.0f, 0.0f, 0.0f}, 0.4f, &EnemyBase::isRunner, [&](EnemyRunner& r) {
                // Entry 0 is deliberately far from the gunman, so the check below can tell that it
                // was overwritten with the starting place at the origin.
                r.moveToPoints = {
                    {9.0f, 0.0f, 9.0f}, {2.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};  // entry 0 becomes its own place
                r.startDelay = 0.5f;
                r.stayTimeMin = r.stayTimeMax = 1.0f;
                r.stopAtLast = stopAtLast;
            });
        EXPECT_EQ(runner->moveToPoints[0], glm::vec3(0.0f));
        base->sawPlayerInRange(playerBody);
        // The clock runs on between passes, so the second pass depends on its rows being offsets
        // from this moment.
        const float woke = now();
        // Runs 0.5-1.0 s to entry 1, fires there (1.4, 1.8), runs 2.0-2.5 to entry 2, fires (2.9, 3.3);
        // at 3.5 it either stays and fires on (3.9, 4.3) or runs back to entry 0 (there by 4.45; its
        // first shot waits until it has turned to face the player again).
        struct Row {
            float t;
            int index;
            bool running;
            int shots;
            float x;
        };
        // In the last row the index has already wrapped to 0 although the runner still stands at x
        // = 4, so currentPointIndex alone does not tell where it is.
        const Row stays[] = {{0.75f, 1, true, 0, 1.0f},
                             {1.6f, 1, false, 1, 2.0f},
                             {2.25f, 2, true, 2, 3.0f},
                             {3.4f, 2, false, 4, 4.0f},
                             {4.4f, 0, false, 6, 4.0f}};
        // By 5.4 s the runner is back at 0 with one new shot. Without the wait for its turn, shots
        // 0.4 s apart from 4.45 s would fall at 4.85 and 5.25 and make the count 6.
        const Row goesRound[] = {{0.75f, 1, true, 0, 1.0f}, {1.6f, 1, false, 1, 2.0f}, {2.25f, 2, true, 2, 3.0f},
                                 {3.4f, 2, false, 4, 4.0f}, {4.0f, 0, true, 4, 1.8f},  {5.4f, 0, false, 5, 0.0f}};
        // The two arrays differ in length and so in type; wrapping each in a span gives the
        // conditional one common type.
        for (const Row& r : stopAtLast ? std::span<const Row>(stays) : std::span<const Row>(goesRound)) {
            runTo(woke + r.t);
            SCOPED_TRACE(r.t);
            EXPECT_EQ(runner->currentPointIndex, r.index);
            EXPECT_EQ(animBool(*base, "Run"), r.running);
            EXPECT_EQ(runner->canLookAtPlayer, !r.running);
            EXPECT_EQ(base->shotsFired(), r.shots);
            EXPECT_NEAR(base->gameObject().position().x, r.x, 0.1f);
        }
        // The old pair must go before the next pass, or two gunmen and two players would share the
        // yard. playerBody is not to be used again until player() sets it anew.
        engine.world().destroy(base->gameObject());
        engine.world().destroy(*playerBody);
        play(1, Frame);
    }
}

// The first shot comes a full second after rising, not after the 0.6 s fireSpeed, and the second
// 0.6 s later. A third would be due at 3.2 s, but the gunman is down again at 3 s, so each spell
// up yields two shots.
TEST_F(Variants, HidersCrouchAndComeUpToFire) {
    player();
    auto [base, hider] = variantGunman<EnemyHider>({0.0f, 0.0f, 0.0f}, 0.6f, &EnemyBase::isHider, [](EnemyHider& h) {
        h.hideTimeMin = h.hideTimeMax = 1.0f;
        h.fireTimeMin = h.fireTimeMax = 2.0f;
    });
    base->sawPlayerInRange(playerBody);
    const float woke = now();
    // Hidden 0-1 s, up 1-3 s (shots 2.0, 2.6), hidden 3-4 s, up again (shots 5.0, 5.6).
    struct Row {
        float t;
        bool crouched;
        int shots;
    };
    // The rows at 1.5 and 4.5 s catch it standing with no new shot yet, which tells rising and
    // firing apart.
    for (const Row r : {Row{0.5f, true, 0}, Row{1.5f, false, 0}, Row{2.3f, false, 1}, Row{2.9f, false, 2},
                        Row{3.5f, true, 2}, Row{4.5f, false, 2}, Row{5.3f, false, 3}}) {
        runTo(woke + r.t);
        SCOPED_TRACE(r.t);
        EXPECT_EQ(animBool(*base, "crouch"), r.crouched);
        EXPECT_EQ(base->shotsFired(), r.shots);
    }
}

TEST_F(Variants, AFlagWithoutItsScriptIsLoggedAndTheGunmanStandsStill) {
    player();
    EnemyBase* base = nullptr;
    // This calls gunman directly because variantGunman always adds the script that the flag asks
    // for. The set-up function runs before gunman returns, so base is filled in by the time it is
    // used below.
    gunman({0.0f, 0.0f, 0.0f}, [&](GameObject& figure) {
        base = &figure.addComponent<EnemyBase>();
        arm(*base, figure, 0.5f);
        base->isHider = true;
    });
    base->sawPlayerInRange(playerBody);
    runTo(now() + 2.0f);
    // At a fireSpeed of 0.5, two seconds awake leave time for several shots, so a count of 0 means
    // that the flag alone drives no firing.
    EXPECT_EQ(base->shotsFired(), 0);
    EXPECT_TRUE(Log::contains("no EnemyHider on the object"));
}

}  // namespace
}  // namespace aegis::game::testing
