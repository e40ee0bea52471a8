/*
 * Checks the bookkeeping of a level: kills against the target, waves released point by point, the
 * range trigger, and reports arriving through MissionLink. mission() builds the scene, the tests
 * mostly call the level directly, and the results are read from the level's fields and the
 * recording HUD. The wave tests advance time in steps that end shortly before or after a delay, so
 * changing a delay in the level means working out those steps again.
 */
#include "tests/game/mission_test_scene.h"

namespace aegis::game::testing {
namespace {

// `enemiesLeft` is the target minus the kills and is not held at zero: 4 kills against 3 give -1,
// and so does 1 kill against 0.
struct KillCase {
    int target;
    int kills;
    int completions;
    int enemiesLeft;
};

class LevelKills : public MissionTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(LevelKills, KillsCountTowardsTheTargetAndTheMissionCompletesOnce) {
    const KillCase k = GetParam();
    LevelSetup setup;
    setup.totalEnemiesCount = k.target;
    mission({setup});
    GameObject& enemy = engine.world().createObject("Enemy");
    for (int i = 0; i < k.kills; ++i) level(0).EnemyKilled(&enemy);
    // One frame, so that the HUD receives the new count before it is read.
    play(1);
    EXPECT_EQ(level(0).enemiesKilled, k.kills);
    ASSERT_EQ(static_cast<int>(hud->completions.size()), k.completions);
    if (k.completions) {
        // The report keeps the count from the moment of completion: with a target of 3 and 4 kills
        // it still says 3, while enemiesKilled on the level goes on to 4.
        EXPECT_EQ(hud->completions[0].enemiesKilled, k.target == 0 ? 1 : k.target);
    }
    EXPECT_EQ(hud->enemiesLeft, k.enemiesLeft);
}

INSTANTIATE_TEST_SUITE_P(Targets, LevelKills,
                         ::testing::Values(KillCase{3, 2, 0, 1}, KillCase{3, 3, 1, 0},
                                           // a kill after the end counts, but completes nothing again
                                           KillCase{3, 4, 1, -1},
                                           // no target: the first kill completes
                                           KillCase{0, 1, 1, -1}));

using Level = MissionTest;

// Level 1's shape: two points, two enemies at the first and one at the second.
class Waves : public MissionTest {
protected:
    // The wave data is filled in after mission(), on a level that is already running. The counts 2
    // and 1 match the two points and add up to the target of 3.
    void SetUp() override {
        LevelSetup setup;
        setup.totalEnemiesCount = 3;
        mission({setup});
        LevelController& l = level(0);
        for (int i = 0; i < 3; ++i) {
            GameObject& e = engine.world().createObject("Wave" + std::to_string(i));
            e.setActive(false);
            enemies.push_back(&e);
            l.levelEnemies.emplace_back(&e);
        }
        l.playerPoints = {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, -10.0f}};
        l.playerIndexWise = {2, 1};
    }
    std::vector<bool> shown() const {
        std::vector<bool> s;
        for (GameObject* e : enemies) s.push_back(e->activeSelf());
        return s;
    }
    // A separate list in the original order: the level takes released enemies out of its own, and
    // shown() still has to look at all three.
    std::vector<GameObject*> enemies;
};

TEST_F(Waves, APointsEnemiesAppearOneByOneFromTheFrontOfTheList) {
    LevelController& l = level(0);
    l.AlertEnemies();  // no point reached yet: nothing to release
    run(3.0f);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));

    gc->startMissionOnClick();  // walks to the first point after 2 s
    run(2.1f);
    ASSERT_EQ(l.currentPointIndex(), 0);
    EXPECT_EQ(l.currentPointPlayers(), 2);
    l.AlertEnemies();
    struct Step {
        float after;
        std::vector<bool> shown;
        std::size_t left;
    };
    // The waits add up to 0.9, 1.1, 2.1, 2.6 and 5.6 s. `left` trails `shown`: at 1.1 s the first
    // enemy is visible but still listed, and by 2.1 s it has been taken out.
    const Step steps[] = {
        {0.9f, {false, false, false}, 3}, {0.2f, {true, false, false}, 3},  // 1 s: the first
        {1.0f, {true, false, false}, 2},  {0.5f, {true, true, false}, 2},   // 2.5 s: the second
        {3.0f, {true, true, false}, 1},  // the point's count is spent; the next point's enemy waits
    };
    for (const Step& s : steps) {
        run(s.after);
        SCOPED_TRACE(l.levelEnemies.size());
        EXPECT_EQ(shown(), s.shown);
        EXPECT_EQ(l.levelEnemies.size(), s.left);
    }
    EXPECT_EQ(l.playerIndexWise[0], 0);
}

TEST_F(Waves, ClearingAPointsWaveWalksThePlayerToTheNextPointOnlyWhileOneIsLeft) {
    LevelController& l = level(0);
    gc->startMissionOnClick();
    run(2.1f);
    ASSERT_EQ(l.currentPointIndex(), 0);
    // Kills are only reported here and no wave is released first; the point's count of 2 decides
    // when it is cleared.
    l.EnemyKilled(enemies[0]);
    run(3.0f);
    EXPECT_EQ(l.currentPointIndex(), 0) << "half a wave down";
    l.EnemyKilled(enemies[1]);
    // 1.9 s and then 0.2 s fall on either side of the 2 s the player waits before walking on.
    run(1.9f);
    EXPECT_EQ(l.currentPointIndex(), 0);
    run(0.2f);
    EXPECT_EQ(l.currentPointIndex(), 1);
    EXPECT_EQ(l.currentPointPlayers(), 1);
    l.WaitToCallNext();  // at the last point it waits and does nothing
    // Longer than the 2 s wait, so a walk that was started by mistake would show up in the index.
    run(2.5f);
    EXPECT_EQ(l.currentPointIndex(), 1);
}

TEST_F(Level, EnteringRangeOpensTheFightAndHidesTheTrigger) {
    mission();
    GameObject& trigger = engine.world().createObject("Trigger");
    level(0).activationTrigger = &trigger;
    // The second entry finds the fight open and the trigger hidden, and must leave both that way.
    for (int i = 0; i < 2; ++i) {
        level(0).playerEnterInRange(rig.root);
        EXPECT_TRUE(level(0).allEnemiesActive);
        EXPECT_FALSE(trigger.activeSelf());
    }
}

TEST_F(Level, PackageReportsReachTheActiveLevelAndTheMission) {
    mission({LevelSetup{}, LevelSetup{}});
    GameObject& enemy = engine.world().createObject("PackageEnemy");
    MissionLink* link = engine.service<MissionLink>();
    ASSERT_NE(link, nullptr);
    // The reports go through the service and not through `gc`, which shows that the mission has
    // connected its own handlers. With two levels present, only the active first one may count the
    // kill.
    link->packageEnemyKilled(enemy);
    link->headShot();
    EXPECT_EQ(level(0).enemiesKilled, 1);
    EXPECT_EQ(level(1).enemiesKilled, 0);
    EXPECT_EQ(gc->headShots(), 1);
    EXPECT_EQ(hud->headShotEffects, 1);
    // The game over is recorded because the one kill above has not completed the mission; a
    // completed one would ignore it.
    link->playerDied();
    EXPECT_EQ(hud->gameOvers, 1);
}

}  // namespace
}  // namespace aegis::game::testing
