// Each alert routine played on the fixed frame with the seeded random, as a timeline table, and the
// edge cases of the routines: the Soldier's last alert point, a preset crouch, a Commandor without
// alert points, the tactical magazine, firing while running both ways, the lean pattern and the
// hand-over switches.
#include <gtest/gtest.h>

#include "engine/data/scene_loader.h"
#include "game/enemies/terrorist/terrorist_rocket.h"
#include "tests/game/terrorist_timeline.h"
#include "tests/game/terrorist_yard.h"

namespace aegis::game::testing {
namespace {

// The points lie far enough apart for a row to catch the terrorist between them: alert0 is 4.5 m
// to one side of the start, alert1 another 6 m away from the player, who stands at z = 18, and
// cover0 is 9 m from alert0.
const glm::vec3 Start{0.0f, 0.0f, 0.0f};
const glm::vec3 Alert0{-4.5f, 0.0f, 0.0f};
const glm::vec3 Alert1{-4.5f, 0.0f, -6.0f};
const glm::vec3 Cover0{4.5f, 0.0f, 0.0f};
// The tables check positions by these names. The rows use "-", which is not a name here, while the
// terrorist is on its way between two points.
const NamedPoints Points = {{"start", Start}, {"alert0", Alert0}, {"alert1", Alert1}, {"cover0", Cover0}};

// A test builds its terrorist with alertable() or tactical(), which leave it waiting, and then
// either hands a table to expect() or calls getAlert() and steps the world itself to look at
// counters and health.
class TerroristRoutines : public TerroristYard {
protected:
    TerroristRoutines() {
        bakeNavigation();
        health = &target({0.0f, 0.0f, 18.0f});
        // At this size a float moves in steps of 1/16, so losses read from it are rounded to that.
        // Tests compare against a value read just before the damage, not against the starting
        // value.
        health->Health = 1e6f;  // it outlives every spell of fire
    }

    // A terrorist of `type` at the start, set up and waiting for its alert.
    TerroristController& alertable(Enemies type, const std::function<void(TerroristController&)>& more = {}) {
        TerroristController& t = terrorist(Start, [&](TerroristController& c) {
            c.TypeOfEnemies = type;
            c.CurrentBehave = Behave::STANDING;
            c.Health = 100000.0f;
            // Runs after the defaults above, so a test can replace any of them, and before the 1.2
            // s that take the terrorist past its set-up at 1 s.
            if (more) more(c);
        });
        run(1.2f);
        return t;
    }

    // A tactical terrorist whose waits never vary: fire 3 s, attack pause 2 s, cover stay 1 s.
    TerroristController& tactical(const std::function<void(TerroristController&)>& more) {
        return alertable(Enemies::Tactical, [&](TerroristController& c) {
            // The upper end of a range is not drawn: {3, 4} can only give 3. Widening one of these
            // three ranges would make the times in the tactical tables depend on the random
            // sequence.
            c.FireTime = {3, 4};
            c.AttackDelay = {2, 3};
            c.CoverDelay = {1, 2};
            c.AlertPoints = {Alert0};
            c.CoverPoints = {Cover0};
            c.PingPong = true;
            // Large enough that no reload falls into a table; a smaller magazine would add pauses
            // that the rows do not expect.
            c.FireClipSize = 1000;
            // A pattern is read one entry at a time and wraps at its end, so a single entry holds
            // for every cycle, while the two entries of CoverInOut alternate: 1 leans right, 0
            // leans left.
            c.Hide_And_Fire = {1};
            c.Up_Down = {1};
            c.CoverInOut = {1, 0};
            // Comes last so that a test can overwrite a pattern or clear a list of points filled
            // in above.
            more(c);
        });
    }

    // A row gives the time in seconds, whether it fires, whether it is crouched, its CurrentBehave
    // and the place it is at; the lean tests add 'R', 'L' or '-' for upright. Times count from the
    // start of the table, not from the row before. Only those instants are checked, so what
    // happens between two rows goes unseen.
    void expect(TerroristController& t, const std::vector<TimelineRow>& rows) {
        expectTimeline(t, Points, rows, [this](float s) { run(s); });
    }

    PlayerHealth* health = nullptr;
};

using B = Behave;

TEST_F(TerroristRoutines, ARangerShootsFourOrFiveSecondsThenCrouchesUpToFour) {
    TerroristController& ranger = alertable(Enemies::Ranger);
    // With the fixed seed the spell drawn here is the 5 s one: it has begun by 1 s, still runs at
    // 4.25 s and is over at 5.75 s. Another random draw ahead of it could pick a different length
    // and move the last row.
    expect(ranger, {
                       {0.25f, false, false, B::STANDING, "start"},    // stands up
                       {1.0f, true, false, B::StandingRoof, "start"},  // shoots, turned to the player
                       {4.25f, true, false, B::StandingRoof, "start"},
                       {5.75f, false, false, B::StandingRoof, "start"},  // reloads after 5 s
                   });
}

TEST_F(TerroristRoutines, ASoldierWithoutPingPongAdvancesToEachAlertPointThenFightsFromACrouch) {
    TerroristController& soldier = alertable(Enemies::Soldier, [](TerroristController& c) {
        c.AlertPoints = {Alert0, Alert1};
        // Without it the list is walked once: after alert1 the soldier neither returns to alert0
        // nor runs again, and the behaviour changes from AIMING_PLAYER to the crouch cycle. In
        // that cycle B::Crouching names the firing phase, in which it is standing, and B::Select
        // the one spent crouched.
        c.PingPong = false;
    });
    expect(soldier, {
                        {0.25f, false, false, B::STANDING, "start"},
                        {1.0f, false, false, B::AIMING_PLAYER, "-"},      // runs to point 0 holding fire
                        {3.0f, true, false, B::AIMING_PLAYER, "alert0"},  // fires from it
                        {9.75f, false, true, B::Select, "alert0"},        // reloaded, crouches 1 s
                        {11.6f, false, false, B::AIMING_PLAYER, "-"},     // on to point 1, its last
                        {14.0f, true, false, B::AIMING_PLAYER, "alert1"},
                        {20.0f, false, true, B::Select, "alert1"},  // the crouch cycle from here on
                        {30.0f, true, false, B::Crouching, "alert1"},
                        {35.0f, false, true, B::Select, "alert1"},
                        {40.0f, true, false, B::Crouching, "alert1"},
                    });
}

TEST_F(TerroristRoutines, ASoldierWithAPresetCrouchNeverLeavesItsPost) {
    TerroristController& soldier = alertable(Enemies::Soldier, [](TerroristController& c) {
        c.AlertPoints = {Alert0, Alert1};
        // Setting this before the alert puts the soldier straight into the crouch cycle that it
        // otherwise reaches only at its last point. The two alert points are given to show that
        // they are ignored: every row stays at "start".
        c.canCrouch = true;
    });
    expect(soldier, {
                        {0.25f, false, true, B::Select, "start"},
                        {6.0f, true, false, B::Crouching, "start"},
                        {10.0f, false, true, B::Select, "start"},
                        {15.0f, true, false, B::Crouching, "start"},
                        {20.0f, false, true, B::Select, "start"},
                    });
}

TEST_F(TerroristRoutines, AChiefMakesTwoFiringRunsACycle) {
    TerroristController& chief = alertable(Enemies::Chief, [](TerroristController& c) {
        c.AlertPoints = {Alert0, Alert1};
        c.PingPong = true;
    });
    // One whole cycle. Each run holds fire on the way and shoots at its point, and each spell ends
    // in a crouch, so the chief is seen crouched at alert0 and again at alert1.
    expect(chief, {
                      {0.25f, false, false, B::Select, "start"},
                      {1.0f, false, false, B::AIMING_PLAYER, "-"},
                      {3.0f, true, false, B::AIMING_PLAYER, "alert0"},  // the first run's spell
                      {9.0f, false, true, B::Select, "alert0"},         // reloaded and crouched
                      {12.6f, false, false, B::AIMING_PLAYER, "-"},
                      {15.0f, true, false, B::AIMING_PLAYER, "alert1"},  // the second run's spell
                      {18.5f, false, true, B::Select, "alert1"},
                  });
}

TEST_F(TerroristRoutines, ACommandorWithoutAlertPointsFiresWhereItStandsAndCrouchesAfterEachReload) {
    TerroristController& commandor = alertable(Enemies::Commandor);
    // The behaviour stays AggressiveBeh from the first spell on, so only the firing and crouching
    // columns tell the phases apart. At 10 s both are true: here a crouch does not stop the fire,
    // unlike in the soldier's cycle.
    expect(commandor, {
                          {0.25f, false, false, B::STANDING, "start"},
                          {3.0f, true, false, B::AggressiveBeh, "start"},
                          {9.0f, false, false, B::AggressiveBeh, "start"},  // the reload holds its fire
                          {10.0f, true, true, B::AggressiveBeh, "start"},   // crouched, and firing again
                          {12.0f, true, false, B::AggressiveBeh, "start"},
                      });
}

TEST_F(TerroristRoutines, ARocketLauncherCyclesItsPosesAndFiresOneRocketACycle) {
    TerroristController& launcher = alertable(Enemies::rocketLauncher);
    expect(launcher, {
                         {0.5f, false, false, B::STANDING, "start"},
                         {28.0f, false, false, B::STANDING, "start"},
                     });
    // Never a bullet; one rocket a cycle of 12.7 to 21.2 s, 4.2 s into it.
    EXPECT_EQ(launcher.shotsFired(), 0);
    // The 28 s of the table fit exactly two whatever the cycles draw: the second rocket leaves
    // between 12.7 + 4.2 = 16.9 s and 21.2 + 4.2 = 25.4 s, and a third not before 2 × 12.7 + 4.2 =
    // 29.6 s.
    EXPECT_EQ(launcher.rocketsFired(), 2);
}

TEST_F(TerroristRoutines, ATacticalExpertFiresFromItsAlertPointThenWalksItsMoveAndFirePoints) {
    TerroristController& expert = alertable(Enemies::TacticalExpert, [](TerroristController& c) {
        c.AlertTime = 1.0f;
        c.FireTime = {3, 4};
        c.AlertPoints = {Alert0};
        c.MoveWhileFire = {Alert1, Cover0};
    });
    // Each spell lasts 3 s and the walks differ in length: 6 m from alert0 to alert1, but about
    // 10.8 m from there to cover0, which is why the last two rows lie further apart.
    expect(expert, {
                       {0.5f, false, false, B::AIMING_RANDOM, "start"},  // its first alert's `AlertTime`
                       {2.25f, false, false, B::TacticalShoot, "-"},     // holds fire on the way
                       {4.0f, true, false, B::TacticalShoot, "alert0"},
                       {7.0f, false, false, B::TacticalMoveAndFire, "-"},  // walks on, turned to the player
                       {10.0f, true, false, B::TacticalMoveAndFire, "alert1"},
                       {14.0f, false, false, B::TacticalMoveAndFire, "-"},
                       {18.5f, true, false, B::TacticalMoveAndFire, "cover0"},
                   });
}

TEST_F(TerroristRoutines, HideAndFireInPlaceCrouchesAndPopsUpBetweenAdvances) {
    TerroristController& t = tactical([](TerroristController&) {});
    // Entry 1 of Hide_And_Fire keeps the terrorist at alert0, so the cover point set by tactical()
    // is never visited. From there 3 s of fire and 2 s crouched alternate, and CurrentBehave is
    // Select while it is down.
    expect(t, {
                  {0.5f, false, false, B::TacticalShoot, "-"},
                  {3.0f, true, false, B::TacticalShoot, "alert0"},  // the advance's spell
                  {5.75f, false, true, B::Select, "alert0"},        // ducks for the attack pause
                  {8.5f, true, false, B::TacticalShoot, "alert0"},  // pops up and fires
                  {11.25f, false, true, B::Select, "alert0"},       // another pause before the next cycle
                  {14.0f, true, false, B::TacticalShoot, "alert0"},
              });
}

TEST_F(TerroristRoutines, HideAndFireZeroRunsToCoverAndStartsTheNextCycleAtOnce) {
    // Entry 0 sends it to cover0 instead of ducking on the spot. There it stays crouched for 1 s
    // and then advances without the 2 s attack pause; with one alert point in the list, the next
    // advance leads to alert0 again.
    TerroristController& t = tactical([](TerroristController& c) { c.Hide_And_Fire = {0}; });
    expect(t, {
                  {0.5f, false, false, B::TacticalShoot, "-"},
                  {3.0f, true, false, B::TacticalShoot, "alert0"},
                  {5.1f, false, false, B::TacticalMove, "-"},        // to cover, holding fire
                  {7.5f, false, true, B::TacticalMove, "cover0"},    // crouched by Up_Down for its cover stay
                  {12.0f, true, false, B::TacticalShoot, "alert0"},  // straight back to the advance
              });
}

TEST_F(TerroristRoutines, ACoverStartGoesToCoverOnceAndNeverAdvancesAgain) {
    TerroristController& t = tactical([](TerroristController& c) { c.OnStartGoCover = true; });
    // The alert point is set but no row reaches it. The crouch at 1.75 s is the cover stay, still
    // under TacticalMove; the one at 3 s is the attack pause, under Select. After that the
    // in-place pattern runs at cover0 as it would at alert0.
    expect(t, {
                  {0.5f, false, false, B::TacticalMove, "-"},
                  {1.75f, false, true, B::TacticalMove, "cover0"},
                  {3.0f, false, true, B::Select, "cover0"},
                  {6.0f, true, false, B::TacticalShoot, "cover0"},  // pops up where it is
                  {8.75f, false, true, B::Select, "cover0"},
                  {11.5f, true, false, B::TacticalShoot, "cover0"},
                  {14.5f, false, true, B::Select, "cover0"},
              });
}

TEST_F(TerroristRoutines, LeaningOutAfterTheFirstSpellAlternatesRightAndLeftWhereItStands) {
    // The lean takes the place of the crouch between spells: the terrorist leans, comes upright
    // again and only then fires. Each lean uses the next entry of CoverInOut, so {1, 0} gives
    // right at 5.25 s and left at 10.75 s.
    TerroristController& t = tactical([](TerroristController& c) { c.isCoverInOut = true; });
    expect(t, {
                  {0.5f, false, false, B::TacticalShoot, "-", '-'},
                  {3.0f, true, false, B::TacticalShoot, "alert0", '-'},
                  {5.25f, false, false, B::TacticalCover, "alert0", 'R'},
                  {6.25f, false, false, B::TacticalCover, "alert0", '-'},
                  {8.5f, true, false, B::TacticalShoot, "alert0", '-'},
                  {10.75f, false, false, B::TacticalCover, "alert0", 'L'},
                  {14.0f, true, false, B::TacticalShoot, "alert0", '-'},
              });
}

TEST_F(TerroristRoutines, WithBothHandOverSwitchesTheLeanOutWins) {
    TerroristController& t = tactical([](TerroristController& c) {
        c.Hide_And_Fire = {0};
        c.AttackToCover_Hide = true;
        c.AttackCoverThenAttack = true;
    });
    // Up to the arrival at cover0 this matches a plain run to cover. Then the lean takes over: had
    // AttackCoverThenAttack won, the terrorist would be back at alert0 for its next spell, but it
    // fires from cover0 from then on. Only the first lean, on arrival, is made crouched.
    expect(t, {
                  {0.5f, false, false, B::TacticalShoot, "-", '-'},
                  {3.0f, true, false, B::TacticalShoot, "alert0", '-'},
                  {5.1f, false, false, B::TacticalMove, "-", '-'},
                  {7.5f, false, true, B::TacticalCover, "cover0", 'R'},
                  {10.5f, true, false, B::TacticalShoot, "cover0", '-'},
                  {13.0f, false, false, B::TacticalCover, "cover0", 'L'},
                  {15.5f, true, false, B::TacticalShoot, "cover0", '-'},
              });
}

TEST_F(TerroristRoutines, CoverThenAttackShuttlesBetweenItsAlertAndCoverPoints) {
    TerroristController& t = tactical([](TerroristController& c) {
        c.Hide_And_Fire = {0};
        c.AttackCoverThenAttack = true;
    });
    // The first five rows equal those of the run to cover without the switch. The last two show
    // the shuttle going on: cover at 7.5 and 16.5 s, fire from alert0 at 3, 12 and 21 s, each 9 s
    // apart.
    expect(t, {
                  {0.5f, false, false, B::TacticalShoot, "-"},
                  {3.0f, true, false, B::TacticalShoot, "alert0"},
                  {5.1f, false, false, B::TacticalMove, "-"},
                  {7.5f, false, true, B::TacticalMove, "cover0"},
                  {12.0f, true, false, B::TacticalShoot, "alert0"},
                  {16.5f, false, true, B::TacticalMove, "cover0"},
                  {21.0f, true, false, B::TacticalShoot, "alert0"},
              });
}

TEST_F(TerroristRoutines, TheRocketFliesAtThePlayerAndItsBlastHurtsOnlyWithinReach) {
    TerroristController& launcher = alertable(Enemies::rocketLauncher);
    const float before = health->Health;
    launcher.getAlert();
    run(4.0f);  // the launcher is shouldered 4.2 s into the cycle
    EXPECT_EQ(launcher.rocketsFired(), 0);
    // Brings the time since the alert to 4.4 s, just past the launch at 4.2 s, so the count goes
    // from none to one between the two checks. The flight of about 1.3 s then fits into the 2 s
    // that follow.
    run(0.4f);
    ASSERT_EQ(launcher.rocketsFired(), 1);
    EXPECT_FALSE(launcher.Anim->getBool("IsShoot"));  // no bullets from a rocket launcher
    run(2.0f);                                        // 18 m at 14 m/s
    EXPECT_LT(health->Health, before - 20.0f);
    // Out of the blast's reach the player takes nothing.
    EXPECT_EQ(rocketBlastDamage(40.0f, 4.0f, 4.5f), 0.0f);
    // At 1 m of a 4 m radius a quarter of the damage is lost: 40 × (1 − 1/4) = 30. At 4.5 m the
    // blast gives zero, not a negative value that would heal.
    EXPECT_FLOAT_EQ(rocketBlastDamage(40.0f, 4.0f, 1.0f), 30.0f);
}

TEST_F(TerroristRoutines, ABlastAmongTerroristsHurtsThePlayerOnWhicheverLayerThePlayerIs) {
    // Terrorists crowd the blast; the player stands 2.24 m from its centre.
    for (const glm::vec3& feet : {glm::vec3(1.0f, 0.0f, 16.0f), glm::vec3(-1.0f, 0.0f, 16.0f),
                                  glm::vec3(0.0f, 0.0f, 15.0f), glm::vec3(0.5f, 0.0f, 17.2f)})
        terrorist(feet, [](TerroristController& c) { c.CurrentBehave = Behave::Select; });
    run(0.5f);
    const glm::vec3 center{0.0f, 1.0f, 16.0f};
    const float expected = rocketBlastDamage(40.0f, 4.0f, glm::length(health->gameObject().position() - center));
    // The player is √(2² + 1²) ≈ 2.24 m away, which leaves about 17.6 of the 40. This check keeps
    // the comparisons below from passing on a blast that does nothing.
    ASSERT_GT(expected, 10.0f);
    const auto prefab = assets.get<Prefab>("terrorist/terrorist_rocket");
    ASSERT_TRUE(prefab) << prefab.error();
    // The expected damage is the same on every layer, the enemies' own included, so the blast may
    // not pick the player out by layer.
    for (const int layer : {PlayerLayer, 0, EnemyLayer, 20}) {
        SCOPED_TRACE("the player on layer " + std::to_string(layer));
        health->gameObject().setLayer(layer);
        // Read anew each time round, since the losses of the earlier blasts add up.
        const float before = health->Health;
        std::unique_ptr<GameObject> tree = prefab.value()->build();
        ASSERT_TRUE(tree);
        tree->setPosition(center);
        // Position, speed and life are set while the tree is still outside the world, before its
        // first frame can move it. adopt() takes over ownership but the object stays where it is
        // in memory, so this pointer remains good until the rocket is removed; it must not be used
        // after the second run below.
        auto* rocket = tree->getComponent<TerroristRocket>();
        rocket->speed = 0.0f;  // it bursts where it is, at the end of its life
        rocket->LifeTime = 0.1f;
        engine.world().adopt(std::move(tree));
        // Long enough for the 0.1 s of life to end in a burst, short enough that the rocket still
        // exists and can be asked what it dealt.
        run(0.3f);
        ASSERT_TRUE(rocket->burst());
        EXPECT_FLOAT_EQ(rocket->damageDealt(), expected);
        EXPECT_FLOAT_EQ(health->Health, before - expected);
        run(0.5f);  // the blast has faded and the rocket is gone
    }
}

TEST_F(TerroristRoutines, MoveAndFireReloadsOnlyOnceSeveralPointsUsedUpTheMagazine) {
    TerroristController& expert = alertable(Enemies::TacticalExpert, [](TerroristController& c) {
        // FireBurst counts down from this size and jumps back to it on a reload. At one shot every
        // 2 s, a 3 s spell cannot empty it, so the magazine has to last over several points.
        c.FireClipSize = 15;
        c.fireRate = 2.0f;
        c.FireTime = {3, 4};
        c.MoveWhileFire = {Alert0, Alert1, Cover0};
    });
    expert.getAlert();
    int previous = expert.FireBurst;
    int points = 0;
    bool walking = false;
    bool refilled = false;
    for (float t = 0.0f; t < 150.0f && !refilled; t += Frame) {
        run(Frame);
        // `walking` holds the opposite of the flag value last acted on, so this branch runs once
        // per change of the flag and not on every frame. A point is counted when the flag is seen
        // false, the first time included; changes during other behaviours are left out.
        if (expert.MoveAndFireWaitNext == walking && expert.CurrentBehave == Behave::TacticalMoveAndFire) {
            if (!walking) ++points;
            walking = !walking;
        }
        // FireBurst only rises through a reload, so the value of the frame before tells how many
        // shots were left when it began. `previous` must therefore be updated after this check.
        if (expert.FireBurst > previous) {
            refilled = true;
            EXPECT_LE(previous, 0) << "reloaded with shots left";
            EXPECT_EQ(expert.FireBurst, 15);
        }
        previous = expert.FireBurst;
    }
    // The loop also ends after 150 s without a reload, in which case the checks inside it never
    // ran.
    EXPECT_TRUE(refilled);
    // At two shots a spell, 15 shots need at least eight spells, so four points is a loose lower
    // bound.
    EXPECT_GE(points, 4);  // one spell of 3 s fires one or two shots
    EXPECT_GE(expert.shotsFired(), 15);
}

TEST_F(TerroristRoutines, FiringWhileRunningBothWays) {
    for (const bool whileRunning : {true, false}) {
        SCOPED_TRACE(whileRunning ? "fires while running" : "holds fire until it arrives");
        TerroristController& expert = alertable(Enemies::TacticalExpert, [&](TerroristController& c) {
            c.isFireWhileRunning = whileRunning;
            c.fireRate = 0.3f;
            c.FireTime = {3, 4};
            // A 12 m run gives time for shots on the way: at a rate of 0.3 s, the three that the
            // first case needs take a little over 0.9 s of firing.
            c.AlertPoints = {{-12.0f, 0.0f, 0.0f}};
        });
        expert.getAlert();
        ASSERT_TRUE(runUntil(
            [&] {
                // Stops on the frame of arrival, before the spell at the point adds its own shots.
                // A later stop would give the second case a count above zero although it held its
                // fire while running.
                return expert.arrived() && expert.CurrentBehave == Behave::TacticalShoot && !expert.WaitForAttackDelay;
            },
            10.0f));
        if (whileRunning)
            EXPECT_GT(expert.shotsFired(), 2);
        else
            EXPECT_EQ(expert.shotsFired(), 0);
        // Removed before the next round, so that each case runs with a single terrorist at the
        // start.
        engine.world().destroy(expert.gameObject());
        run(0.1f);
    }
}

TEST_F(TerroristRoutines, CoverThenAttackWithoutAlertPointsHoldsItsCoverAndFires) {
    TerroristController& t = tactical([](TerroristController& c) {
        c.Hide_And_Fire = {0};
        c.AttackCoverThenAttack = true;
        // Undoes the point that tactical() has just filled in. With nowhere to advance to, the
        // first spell is fired from the start; once in cover, the later moves lead to the point it
        // already holds, so it only crouches there and stands up to fire.
        c.AlertPoints.clear();
    });
    expect(t, {
                  {2.0f, true, false, B::TacticalShoot, "start"},  // no alert point: fires where it stands
                  {5.5f, false, true, B::TacticalMove, "cover0"},
                  {8.0f, true, false, B::TacticalShoot, "cover0"},  // and from then on from its cover
                  {10.5f, false, true, B::TacticalMove, "cover0"},
                  {13.0f, true, false, B::TacticalShoot, "cover0"},
              });
}

TEST_F(TerroristRoutines, ATacticalTerroristWithoutItsPatternsIsALoadErrorNamingThem) {
    struct Case {
        const char* fields;
        const char* error;
    };
    // The first two give a list with no entries, refused under the field's own name. The others
    // leave a list out, refused because of the terrorist's type; CoverInOut is asked for only once
    // isCoverInOut is set.
    const Case cases[] = {
        {R"("Hide_And_Fire": [])", "TerroristController.Hide_And_Fire: expected at least one entry"},
        {R"("CoverInOut": [])", "TerroristController.CoverInOut: expected at least one entry"},
        {R"("Up_Down": [1])", "a tactical terrorist needs a pattern in Hide_And_Fire"},
        {R"("Hide_And_Fire": [1])", "a tactical terrorist needs a pattern in Up_Down"},
        {R"("Hide_And_Fire": [1], "Up_Down": [1], "isCoverInOut": true)",
         "a tactical terrorist needs a pattern in CoverInOut"},
    };
    const SceneLoader loader(types, assets);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The fixed text ends in a comma inside the "fields" object, so each case supplies the
        // last entries and the closing brackets complete the scene.
        const Json scene = Json::parse(
            std::string(
                R"({"objects": [{"prefab": "terrorist/terrorist", "name": "Leaner", "overrides": [{"path": ".", "type": "TerroristController", "fields": {"TypeOfEnemies": 7, "FireTime": [2, 4], "AttackDelay": [1, 3], "CoverDelay": [1, 3], )") +
            c.fields + "}}]}]}");
        const SceneBuild build = loader.loadScene(scene, "level.json");
        // Only part of the message is compared, which leaves the loader free to add where in the
        // scene the error lies.
        EXPECT_NE(build.error().find(c.error), std::string::npos) << build.error();
    }
    // The same terrorist with all three patterns loads. Up_Down holds a single 0, which counts as
    // a pattern: what matters is that the list has an entry, not its value.
    const Json good = Json::parse(
        R"({"objects": [{"prefab": "terrorist/terrorist", "name": "Leaner", "overrides": [{"path": ".", "type": "TerroristController", "fields": {"TypeOfEnemies": 7, "FireTime": [2, 4], "AttackDelay": [1, 3], "CoverDelay": [1, 3], "Hide_And_Fire": [1], "Up_Down": [0], "isCoverInOut": true, "CoverInOut": [1, 0]}}]}]})");
    EXPECT_EQ(loader.loadScene(good, "level.json").error(), "");
}

TEST(TerroristPatterns, IndicesWrapAtThePatternsLength) {
    // With three entries, index 3 wraps to 0 and reads 1, and index 4 wraps to 1 and reads 0. An
    // empty pattern reads 0 for any index instead of dividing by its length, and the index after
    // the last one, 2, is 0.
    const std::vector<int> pattern = {1, 0, 0};
    EXPECT_EQ(TerroristController::patternEntryOf(pattern, 3), 1);
    EXPECT_EQ(TerroristController::patternEntryOf(pattern, 4), 0);
    EXPECT_EQ(TerroristController::patternEntryOf({}, 2), 0);
    EXPECT_EQ(TerroristController::nextIndexOf(pattern, 2), 0);
}

}  // namespace
}  // namespace aegis::game::testing
