// How missions end: the one latch every ending goes through, the progress recorded for the level
// played, the bomb's carrying, planting and blast, the countdown, and the hostages' pipes.
#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/mission/hostage_level_controller.h"
#include "game/mission/mission_progress.h"
#include "game/mission/timer_controller.h"
#include "game/player/shot.h"
#include "tests/game/mission_test_scene.h"

namespace aegis::game::testing {
namespace {

// Both sides of the Combine below draw on this list, so 6 x 6 = 36 ordered pairs run, among them
// each ending followed by itself. A new ending has to be added here and given a case in reach() to
// be covered.
constexpr MissionEnding allEndings[] = {MissionEnding::KillTarget,    MissionEnding::BombCleared,
                                        MissionEnding::HostagesFreed, MissionEnding::Killed,
                                        MissionEnding::TimeOut,       MissionEnding::Blast};

// Something in the level that takes hits: what the bomb's blast reaches.
class Target : public Component, public ShotReceiver {
public:
    // Keeps a copy of each shot, so a test can count the hits as well as read their damage and
    // sender.
    void receiveShot(const Shot& shot) override { shots.push_back(shot); }
    std::vector<Shot> shots;
};

class EndingPairs : public MissionTest, public ::testing::WithParamInterface<std::tuple<MissionEnding, MissionEnding>> {
protected:
    // Reaches `ending` the way the game does.
    void reach(MissionEnding ending) {
        // Each case calls the same entry point the level's own parts would use, with no frame
        // played in between. Two calls in a row therefore land in one frame, which is what the
        // pair test needs.
        switch (ending) {
        case MissionEnding::KillTarget:
            // Uses the level's own enemy count, 3 from the default LevelSetup, so the last call is
            // the kill that ends the mission.
            for (int i = 0; i < level(0).totalEnemiesCount; ++i) level(0).EnemyKilled(nullptr);
            break;
        case MissionEnding::BombCleared: gc->clearBombLevel(); break;
        case MissionEnding::HostagesFreed: gc->setHostageLevelCompleted(); break;
        // 500 is far more than the 100 health the player starts with, so a single hit is fatal.
        case MissionEnding::Killed: rig.health->damage(500.0f, nullptr, false); break;
        case MissionEnding::TimeOut: gc->hostagesBurnt(); break;
        case MissionEnding::Blast: gc->detotanteBomb(); break;  // no bomb placed: right beside it
        }
    }
};

// The order within a pair matters: the first ending takes the latch, and the second must change
// neither the ending, the screens nor the stored progress.
TEST_P(EndingPairs, TwoEndingsInOneFrameGiveOneEndScreenAndOneCredit) {
    const auto [first, second] = GetParam();
    mission();
    reach(first);
    reach(second);
    // The wait is needed for BombCleared, whose completion screen comes about two seconds after
    // the level is cleared. Checked at once, that screen would still be missing, and a wrong
    // second screen could go unnoticed.
    play(90);  // 3 s: the bomb's clearing, the freeze and any late report have all happened

    EXPECT_EQ(gc->ending(), first);
    // An assertion rather than an expectation, because the next line indexes the list and must not
    // run on an empty one.
    ASSERT_EQ(hud->endings.size(), 1u);
    EXPECT_EQ(hud->endings[0].ending, first);
    // Wins and losses are added up so that a mixed pair is caught too: a win and then a death that
    // both got through would give 1 + 1 = 2 screens.
    const int screens = static_cast<int>(hud->completions.size()) + hud->gameOvers;
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(hud->completions.size(), isWin(first) ? 1u : 0u) << "the reward is counted and credited once";
    // With a loss first, nothing may be recorded even if the second ending is a win, as in Killed
    // and then KillTarget.
    EXPECT_EQ(store->getString("mylevel0"), isWin(first) ? "Clear" : "");
    // The same level under its other key: "mylevel" counts from 0 and "Level " from 1, so index 0
    // is stored as both mylevel0 and Level 1.
    EXPECT_EQ(store->getInt("Level 1", 0), isWin(first) ? 1 : 0);
}

std::string pairName(const ::testing::TestParamInfo<std::tuple<MissionEnding, MissionEnding>>& info) {
    std::string name =
        std::string(endingName(std::get<0>(info.param))) + "_then_" + std::string(endingName(std::get<1>(info.param)));
    // GoogleTest accepts only letters, digits and underscores in a parameter's name, so the spaces
    // in an ending's name are replaced.
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryPair, EndingPairs,
                         ::testing::Combine(::testing::ValuesIn(allEndings), ::testing::ValuesIn(allEndings)),
                         pairName);

class WinProgress : public MissionTest, public ::testing::WithParamInterface<MissionEnding> {};

// Runs once for each of the three ways to win, which must all leave the same progress behind,
// whichever part of the game reported the win.
TEST_P(WinProgress, RecordsTheSameKeysForTheLevelPlayed) {
    // Out of range, as a new user might have it: the last of the three levels is the one played.
    store->setInt("SelectedLevel", 5);
    // SelectedLevel has to be stored before this call, because the mission picks its level in the
    // frame played here.
    mission(std::vector<LevelSetup>(3));
    // The stored index 5 is brought down to the last valid index, 2, and the current level number
    // is one higher, 3.
    ASSERT_EQ(Globals::currentLevelNumber, 3);
    switch (GetParam()) {
    case MissionEnding::KillTarget:
        // Three kills match the default enemy count, and they are told to the third level, the one
        // being played.
        for (int i = 0; i < 3; ++i) level(2).EnemyKilled(nullptr);
        break;
    case MissionEnding::BombCleared: gc->clearBombLevel(); break;
    default: gc->setHostageLevelCompleted(); break;
    }
    EXPECT_EQ(store->getString("mylevel2"), "Clear");
    EXPECT_EQ(store->getInt("Level 3", 0), 1);
    // The two counters move differently. TotalLevelClear goes up by a single step, to 2, although
    // level 3 was won, while LevelsCleared jumps to the number of the level won, 3.
    EXPECT_EQ(store->getInt("TotalLevelClear", 0), 2);
    EXPECT_EQ(store->getInt("LevelsCleared", 0), 3);
    EXPECT_EQ(store->getString("mylevel5"), "") << "not the raw stored index";
    // The raw index 5 would have been written as Level 6 in the one-based keys.
    EXPECT_FALSE(store->hasKey("Level 6"));
    ASSERT_EQ(hud->endings.size(), 1u);
    EXPECT_FALSE(hud->endings[0].hasNextMission) << "the last level has no next mission";
    EXPECT_FALSE(hud->endings[0].campaignComplete) << "the levels before it were never cleared";
}

INSTANTIATE_TEST_SUITE_P(EveryWin, WinProgress,
                         ::testing::Values(MissionEnding::KillTarget, MissionEnding::BombCleared,
                                           MissionEnding::HostagesFreed));

// The level played is a zero-based index into three levels, so 2 is the last one.
struct CampaignCase {
    int played;
    bool othersCleared, complete;
};

class CampaignEnd : public MissionTest, public ::testing::WithParamInterface<CampaignCase> {};

TEST_P(CampaignEnd, OnlyTheLastLevelWonWithTheOthersClearedCompletesTheCampaign) {
    const CampaignCase c = GetParam();
    // The other levels are marked straight in the store, before the mission starts. The played
    // level is left out, so that its mark can come only from the win itself.
    if (c.othersCleared)
        for (int i = 0; i < 3; ++i)
            if (i != c.played) store->setString("mylevel" + std::to_string(i), "Clear");
    store->setInt("SelectedLevel", c.played);
    mission(std::vector<LevelSetup>(3));
    for (int i = 0; i < 3; ++i) level(static_cast<std::size_t>(c.played)).EnemyKilled(nullptr);
    ASSERT_EQ(hud->endings.size(), 1u);
    EXPECT_EQ(hud->endings[0].campaignComplete, c.complete);
}

// The third case is the subtle one: with levels 0 and 2 already cleared, winning level 1 leaves
// all three cleared, yet the campaign is not announced as complete because the level won is not
// the last.
INSTANTIATE_TEST_SUITE_P(LastOrNot, CampaignEnd,
                         ::testing::Values(CampaignCase{2, true, true}, CampaignCase{2, false, false},
                                           CampaignCase{1, true, false}));

using Progress = testing::GameTest;

TEST_F(Progress, TotalLevelClearOpensOneMoreButtonAtMostTen) {
    struct Case {
        int played, openBefore, openAfter;
    };
    // Replaying a cleared level opens nothing more; the count never passes the ten buttons.
    const Case cases[] = {{0, 1, 2}, {0, 2, 2}, {1, 2, 3}, {9, 10, 10}};
    // The store is kept from case to case, and the second case relies on it: level 0 was recorded
    // by the first, so winning it again is a replay and the count stays at 2.
    for (const Case& c : cases) {
        // Marks the nine earlier levels as cleared, the state in which ten open buttons are to be
        // expected before the last level is won.
        if (c.played == 9)
            for (int i = 0; i < 9; ++i) store->setString("mylevel" + std::to_string(i), "Clear");
        store->setInt("TotalLevelClear", c.openBefore);
        recordLevelCleared(c.played, 10);
        EXPECT_EQ(store->getInt("TotalLevelClear", 0), c.openAfter) << c.played;
    }
}

TEST_F(Progress, LevelsClearedKeepsTheHighestLevelNumber) {
    struct Case {
        int stored, played, after;
    };
    // The result is the larger of the stored number and the played index plus one. Index 2 is
    // level 3, which leaves a stored 5 alone but raises a stored 2 to 3; index 0 raises 0 to 1.
    const Case cases[] = {{5, 2, 5}, {2, 2, 3}, {0, 0, 1}};
    for (const Case& c : cases) {
        store->setInt("LevelsCleared", c.stored);
        recordLevelCleared(c.played, 10);
        EXPECT_EQ(store->getInt("LevelsCleared", 0), c.after);
    }
}

TEST_F(Progress, AWinOpensTheNextLevelByItsOwnKeyAndNoLevelPastTheLast) {
    // The level played is a zero-based index while the keys count from 1, so winning index 5
    // writes Level 6 for itself and opens Level 7.
    struct Case {
        int played, levels;
        const char* nextKey;  // null: no level follows
    };
    // Played out of order (a store whose count lags behind): the next level opens all the same.
    const Case cases[] = {{0, 10, "Level 2"},  {5, 10, "Level 7"}, {6, 10, "Level 8"},
                          {8, 10, "Level 10"}, {9, 10, nullptr},   {2, 3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        // Without this a key left by an earlier case could satisfy a later one: winning index 5
        // opens Level 7, which is also the key index 6 has to write for itself.
        store->deleteAll();
        recordLevelCleared(c.played, c.levels);
        EXPECT_EQ(store->getInt("Level " + std::to_string(c.played + 1), 0), 1) << "the level played";
        // After the last level no key may appear: index 9 of 10 must not write Level 11, and index
        // 2 of 3 must not write Level 4.
        if (c.nextKey)
            EXPECT_EQ(store->getInt(c.nextKey, 0), 1);
        else
            EXPECT_FALSE(store->hasKey("Level " + std::to_string(c.played + 2)));
    }
}

TEST_F(Progress, TheCampaignIsCompleteOnlyWithEveryLevelCleared) {
    EXPECT_FALSE(isCampaignComplete(10));
    // Clearing from the last level backwards leaves the first for the end, which shows that
    // neither the order nor the last level's win decides the answer.
    for (int i = 9; i >= 1; --i) recordLevelCleared(i, 10);
    EXPECT_FALSE(isCampaignComplete(10)) << "the first level is still to clear";
    recordLevelCleared(0, 10);
    EXPECT_TRUE(isCampaignComplete(10));
    EXPECT_TRUE(isCampaignComplete(3)) << "a shorter campaign counts its own levels";
    // Undoing one level in the middle turns the answer back, so it has to be worked out from the
    // store at each call and not remembered.
    store->setString("mylevel4", "");
    EXPECT_FALSE(isCampaignComplete(10));
    // With no levels a plain "all are cleared" check would hold trivially, so zero needs an answer
    // of its own.
    EXPECT_FALSE(isCampaignComplete(0)) << "no campaign is never complete";
}

class BombMission : public MissionTest {
protected:
    // A bomb level: the planted bomb (hidden) at the origin, the blast effect, a guard that takes hits.
    void bombLevel() {
        // The level exists only after this call, so the bomb and the blast are wired to it after
        // the controller's first frame. The controller has to read them when it needs them, not
        // keep what it saw at setup.
        mission();
        GameObject& levelObject = *levelObjects[0];
        bomb = &engine.world().createObject("PlantedBomb", &levelObject);
        bomb->setActive(false);
        blast = &engine.world().createObject("Blast", &levelObject);
        blast->setActive(false);
        level(0).plantedBomb = bomb;
        level(0).bombParticles = blast;
        guard = &engine.world().createObject("Guard", &levelObject).addComponent<Target>();
        // The arm is a child of the guard with a receiver of its own, so a blast that went through
        // every receiver would hit this one enemy twice.
        guardPart = &engine.world().createObject("Arm", &guard->gameObject()).addComponent<Target>();
    }
    // Goes through the whole sequence: pick the bomb up, enter the zone, press the button. The
    // press does nothing unless both earlier steps have been taken. The player is moved
    // afterwards, and as the bomb sits at the origin, x is the distance to it.
    void plantAt(float distance) {
        gc->showBombBtn();
        gc->enablePlantBomb();
        gc->plantBombOnClick();
        rig.root->setPosition({distance, 0.0f, 0.0f});
    }

    // These point at objects the world owns and stay null until bombLevel() has run.
    GameObject* bomb = nullptr;
    GameObject* blast = nullptr;
    Target* guard = nullptr;
    Target* guardPart = nullptr;
};

// Being in the zone and carrying the bomb are separate conditions that may come about in either
// order, and the button follows both.
TEST_F(BombMission, ThePlantButtonIsPressableOnlyWhileTheBombIsCarriedInTheZone) {
    bombLevel();
    gc->enablePlantBomb();
    EXPECT_FALSE(hud->bombBtnShown) << "no bomb carried yet";
    gc->plantBombOnClick();
    EXPECT_FALSE(bomb->activeSelf());
    // The zone entered earlier is still remembered, so picking the bomb up is enough. The
    // recording HUD makes a newly shown button unpressable, so the controller has to show it first
    // and enable it second.
    gc->showBombBtn();  // picked up inside the zone
    EXPECT_TRUE(hud->bombBtnShown);
    EXPECT_TRUE(hud->bombBtnPressable);
    gc->leavePlantZone();
    EXPECT_FALSE(hud->bombBtnPressable);
    gc->plantBombOnClick();
    EXPECT_FALSE(bomb->activeSelf()) << "not planted outside the zone";
    gc->enablePlantBomb();
    EXPECT_TRUE(hud->bombBtnPressable);
    gc->plantBombOnClick();
    EXPECT_TRUE(bomb->activeSelf());
    EXPECT_FALSE(hud->bombBtnShown);
    EXPECT_EQ(hud->bombTimers, 1);
    // Neither leaving the zone nor another pick-up may bring the button back once the bomb is
    // planted.
    gc->leavePlantZone();
    gc->showBombBtn();
    EXPECT_FALSE(hud->bombBtnShown) << "a planted bomb is not picked up again";
}

TEST_F(BombMission, AtSixPointNineUnitsTheBlastKillsThePlayer) {
    bombLevel();
    plantAt(6.9f);
    play(1);
    gc->detotanteBomb();
    EXPECT_TRUE(blast->activeSelf());
    // The blast must take the latch before it hurts the player. The other way round, the death
    // would be reported first and the ending would be Killed.
    EXPECT_EQ(gc->ending(), MissionEnding::Blast);
    EXPECT_EQ(rig.health->Health, 0.0f);
    EXPECT_EQ(hud->gameOvers, 1);
    ASSERT_EQ(hud->endings.size(), 1u) << "the death the blast causes is not told a second time";
    EXPECT_EQ(hud->endings[0].ending, MissionEnding::Blast);
}

TEST_F(BombMission, AtSevenUnitsTheBlastHitsEveryEnemyOnceAndClearsTheLevelTwoSecondsLater) {
    bombLevel();
    plantAt(7.0f);
    play(1);
    gc->detotanteBomb();
    EXPECT_TRUE(blast->activeSelf());
    // The ending is settled at the moment of the blast, although the completion screen follows
    // only about two seconds later.
    EXPECT_EQ(gc->ending(), MissionEnding::BombCleared);
    EXPECT_EQ(rig.health->Health, 100.0f) << "the player is not in the enemies' sweep";
    ASSERT_EQ(guard->shots.size(), 1u) << "the guard once, not once per body part";
    EXPECT_TRUE(guardPart->shots.empty());
    EXPECT_EQ(guard->shots[0].damage, 100.0f);
    EXPECT_TRUE(guard->shots[0].explosion);
    EXPECT_TRUE(guard->shots[0].fromPlayer);
    EXPECT_EQ(guard->shots[0].attacker.get(), rig.root);
    // 58 frames at 30 a second are 1.93 s, and the 3 played next bring it to 61 frames, or 2.03 s,
    // so the screen has to appear between the two checks.
    play(58);  // just under 2 s
    EXPECT_TRUE(hud->completions.empty());
    play(3);
    EXPECT_EQ(hud->completions.size(), 1u);
    EXPECT_EQ(timeScale(), 0.0f);
}

// The level still counts 3 enemies, so five kills would end an ordinary mission; what differs here
// is that a bomb is wired to the level.
TEST_F(BombMission, KillsDoNotEndABombLevel) {
    bombLevel();
    for (int i = 0; i < 5; ++i) level(0).EnemyKilled(nullptr);
    EXPECT_FALSE(gc->missionEnded());
    EXPECT_TRUE(hud->completions.empty());
}

class Countdown : public MissionTest, public ::testing::WithParamInterface<bool> {};

// The parameter chooses what running out means: true sets off the bomb, false ends the hostages'
// time.
TEST_P(Countdown, FifteenSecondsShowFourteenFirstAndExpireOnceFourteenSecondsLater) {
    const bool bomb = GetParam();
    mission();
    GameObject& object = engine.world().createObject("Timer");
    // Kept hidden while its parts are added, so the countdown starts at a known moment, when the
    // object is shown below.
    object.setActive(false);
    Text& text = object.addComponent<Text>();
    addConfigured<TimerController>(object, [&](TimerController& t) {
        t.timerText = &text;
        t.totalTime = 15;
        t.addtionalText = "to go";
        t.detonateBomb = bomb;
    });
    object.setActive(true);
    // Showing the object writes the full time at once and without the added text; the first frame
    // then takes off one second and adds it.
    EXPECT_EQ(text.text, "15 sec");
    play(1);
    EXPECT_EQ(text.text, "14 sec to go");
    // With the frame already played this makes 392 frames, or 13.07 s. The display went from 14 to
    // 1 in thirteen steps, one for each second.
    play(30 * 13 + 1);  // 13.07 s
    EXPECT_EQ(text.text, "1 sec to go");
    EXPECT_FALSE(gc->missionEnded());
    play(27);  // 13.97 s: not quite
    EXPECT_FALSE(gc->missionEnded());
    play(3);
    EXPECT_EQ(text.text, "0 sec to go");
    EXPECT_EQ(gc->ending(), bomb ? MissionEnding::Blast : MissionEnding::TimeOut);
    play(30);
    EXPECT_EQ(hud->endings.size(), 1u) << "expires once";
}

INSTANTIATE_TEST_SUITE_P(BombAndHostages, Countdown, ::testing::Bool());

class Hostages : public MissionTest {
protected:
    // Builds a level with four pipes, two fires, one puff of steam and as many water streams as
    // asked for, so a test can make the streams run out before the pipes do.
    HostageLevelController& hostageLevel(std::size_t streams) {
        mission();
        GameObject& levelObject = *levelObjects[0];
        auto make = [&](const std::string& name, bool shown) {
            GameObject& o = engine.world().createObject(name, &levelObject);
            o.setActive(shown);
            return Ref<GameObject>(&o);
        };
        auto& h = addConfigured<HostageLevelController>(levelObject, [&](HostageLevelController& c) {
            for (int i = 0; i < 4; ++i) c.breakablePipObjs.push_back(make("Pipe" + std::to_string(i), true));
            for (std::size_t i = 0; i < streams; ++i)
                c.waterStreams.push_back(make("Water" + std::to_string(i), false));
            c.smokeObjs.push_back(make("Steam0", false));  // shorter than the pipes
            for (int i = 0; i < 2; ++i) c.fireObjs.push_back(make("Fire" + std::to_string(i), false));
            // Created visible on purpose: the check that it is hidden before the throw then proves
            // that the controller hid it.
            c.molotovObj = make("Molotov", true);
        });
        return h;
    }
};

TEST_F(Hostages, PipesBreakOnlyAfterTheBottleAndOnlyOnce) {
    HostageLevelController& h = hostageLevel(4);
    EXPECT_FALSE(h.molotovObj->activeSelf()) << "hidden until thrown";
    // A hit before the throw must be dropped, not saved up, which is why a full second passes
    // before the pipe is checked.
    gc->hitPipe();
    play(30);
    EXPECT_TRUE(h.breakablePipObjs[0]->activeSelf()) << "nothing before the bottle is thrown";

    h.fireMolotove();
    EXPECT_TRUE(h.molotovFired);
    play(60);  // 1.5 s and both fires
    EXPECT_TRUE(h.fireObjs[1]->activeSelf());
    // The second hit comes in the same frame, before the first has had time to finish anything, so
    // the routine must already count as started.
    gc->hitPipe();
    gc->hitPipe();
    play(300);
    for (const auto& pipe : h.breakablePipObjs) EXPECT_FALSE(pipe->activeSelf());
    EXPECT_TRUE(h.waterStreams[3]->activeSelf());
    EXPECT_FALSE(h.fireObjs[0]->activeSelf());
    EXPECT_EQ(gc->ending(), MissionEnding::HostagesFreed);
    EXPECT_EQ(hud->completions.size(), 1u) << "two hits, one pipe routine, one win";
}

// Four pipes share two streams and one puff of steam, so the later pipes have nothing to switch
// on. The routine has to step over the gaps and still reach its end, where the hostages are freed.
TEST_F(Hostages, FewerThanFourStreamsAndShortListsAreSkippedWhereTheyRunOut) {
    HostageLevelController& h = hostageLevel(2);
    h.fireMolotove();
    play(60);
    gc->hitPipe();
    play(300);
    EXPECT_TRUE(h.waterStreams[1]->activeSelf());
    EXPECT_EQ(gc->ending(), MissionEnding::HostagesFreed);
}

}  // namespace
}  // namespace aegis::game::testing
