// The end of a mission on the HUD: the mission-complete count-up and its reward, the double reward,
// game over with its cause, the objective banners, and the buttons that leave the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/hud/ui_controller.h"
#include "game/mission/mission_ending.h"
#include "game/state/globals.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game {
namespace {

// Drives a UIController through its end-of-mission screens and checks the texts, panels and stored
// cash they leave behind. The fixture wires a HUD object with panels, labels and two audio
// sources. runMissionComplete then plays the reward count one frame at a time, recording the total
// and the stored Dollars until the button panel comes in. Some tests compare that record with
// rewards worked out by hand. Others call the handlers for game over, restart, next mission and
// the menu directly, then look at the clock, the store or the scene that was built.
class HudEndTest : public testing::GameTest {
protected:
    HudEndTest() {
        Log::setEcho(false);
        root = &engine.world().createObject("HUD");
        // The order of these two sources matters, because the count-up test picks the tick out by
        // index 1.
        root->addComponent<AudioSource>();  // the click
        root->addComponent<AudioSource>();  // the counting tick
        // The lambda calls panel() and label(), which parent their objects to root, so root has to
        // be set before this call.
        ui = &addConfigured<UIController>(*root, [this](UIController& c) {
            c.hudParent = panel("Hud");
            // Panels that an ending should bring up start hidden, so finding one active later
            // proves that the screen turned it on.
            c.gameOverParent = panel("GameOver", false);
            c.missionCompleteParent = panel("MissionComplete", false);
            c.hostageLevelCompleteParent = panel("HostageComplete", false);
            c.plantBombCompletedParent = panel("BombComplete", false);
            c.failureCauseText = label("Cause");
            c.failureFiguresText = label("Figures");
            c.loadingScreen = panel("Loading", false);
            c.levelClearHeading = panel("Heading", false);
            c.totalRewardParent = panel("Total", false);
            c.centerLine = panel("Line", false);
            c.enemiesKilledRow = panel("KillsRow", false);
            c.headShotsRow = panel("HeadShotsRow", false);
            c.healtBonusRow = panel("HealthRow", false);
            c.buttonParent = panel("Buttons", false);
            c.nextMissionBtn = panel("Next");
            c.totalRewardText = label("TotalText");
            c.enemiesKilledVal = label("Kills");
            c.enemiesKilledBonus = label("KillsBonus");
            c.headShotsVal = label("HeadShots");
            c.headShotsBonus = label("HeadShotsBonus");
            c.healthRemainingVal = label("HealthLeft");
            c.healthRemainingBonus = label("HealthBonus");
            c.doubleRewardBtn = &panel("Double")->addComponent<Button>();
        });
        // Starts off, so that finding it interactable after the count shows that the screen
        // enabled it.
        ui->doubleRewardBtn->setInteractable(false);
    }

    GameObject* panel(const char* name, bool shown = true) {
        GameObject& o = engine.world().createObject(name, root);
        o.setActive(shown);
        return &o;
    }
    Text* label(const char* name) { return &panel(name)->addComponent<Text>(); }

    // Runs the mission-complete screen to its buttons, noting each total it shows and the cash
    // stored on every frame before the buttons came in.
    void runMissionComplete(int kills, int headShots, int health) {
        // The rewards are 100 a kill, 50 a head shot and half the health, rounded down by integer
        // division. For 7, 3 and 64 that gives 700 + 150 + 32 = 882.
        ui->showMissionCompleteUI(kills, 100 * kills, headShots, 50 * headShots, health, health / 2);
        // The cap is 600 frames, 20 seconds at 30 frames a second. It keeps a screen that never
        // reaches its buttons from hanging the test.
        for (int frame = 0; frame < 30 * 20 && !ui->buttonParent->activeSelf(); ++frame) {
            // A text is stored only when it differs from the last one, so totals holds the
            // successive values and not one entry per frame.
            if (totals.empty() || totals.back() != ui->totalRewardText->text)
                totals.push_back(ui->totalRewardText->text);
            // Read before the frame is played, so the last sample still belongs to the time before
            // the buttons appeared.
            cashBeforeButtons.push_back(store->getInt("Dollars", 0));
            play(1);
        }
        // The loop ends as soon as the buttons show, without sampling the frame that brought them
        // in. A total that changed in that frame is picked up here.
        if (totals.empty() || totals.back() != ui->totalRewardText->text) totals.push_back(ui->totalRewardText->text);
    }

    // Compares whole texts, so "50" is not found in "850". Nothing clears totals, so a second run
    // in the same test would search the values of both.
    bool showed(const std::string& text) const {
        for (const auto& t : totals)
            if (t == text) return true;
        return false;
    }

    GameObject* root = nullptr;
    UIController* ui = nullptr;
    std::vector<std::string> totals;
    std::vector<int> cashBeforeButtons;
};

TEST_F(HudEndTest, MissionCompleteCountsTheRewardUpAndCreditsItAtTheEnd) {
    // A balance other than zero tells adding from overwriting: the credit must end at 1882, not
    // 882.
    store->setInt("Dollars", 1000);
    // The bomb and hostage wins stop the game clock: the screen still runs and pays.
    engine.clock().setTimeScale(0.0f);
    runMissionComplete(7, 3, 64);

    EXPECT_FALSE(ui->hudParent->activeSelf());
    EXPECT_TRUE(ui->missionCompleteParent->activeSelf());
    EXPECT_EQ(ui->enemiesKilledVal->text, "7");
    EXPECT_EQ(ui->enemiesKilledBonus->text, "700");
    EXPECT_EQ(ui->headShotsVal->text, "3");
    EXPECT_EQ(ui->headShotsBonus->text, "150");
    EXPECT_EQ(ui->healthRemainingVal->text, "64%");
    EXPECT_EQ(ui->healthRemainingBonus->text, "32");
    for (GameObject* row : {ui->levelClearHeading.get(), ui->totalRewardParent.get(), ui->centerLine.get(),
                            ui->enemiesKilledRow.get(), ui->headShotsRow.get(), ui->healtBonusRow.get()})
        EXPECT_TRUE(row->activeSelf()) << row->name();

    // 0 → 700 in steps, a jump to 850, then on to 882.
    ASSERT_TRUE(showed("700"));
    EXPECT_TRUE(showed("850"));
    EXPECT_FALSE(showed("800")) << "the head-shot reward is added in one step";
    // The jumps alone would leave only 0, 700, 850 and 882, so more than ten different texts need
    // steps in between.
    EXPECT_GT(totals.size(), 10u) << "the kill reward counts up over several frames";
    EXPECT_EQ(ui->totalRewardText->text, "882");
    for (int cash : cashBeforeButtons) ASSERT_EQ(cash, 1000) << "nothing is credited before the count ends";

    // runMissionComplete returns on the frame that shows the buttons. These two frames give the
    // screen time to store the reward.
    play(2);
    EXPECT_EQ(store->getInt("Dollars", 0), 1882);
    EXPECT_EQ(ui->totalRewardEarned, 882);
    EXPECT_TRUE(ui->doubleRewardBtn->interactable());
    EXPECT_EQ(store->getString("mylevel0"), "") << "progress is the mission's to record, not the screen's";
    EXPECT_FALSE(root->getComponents<AudioSource>()[1]->isPlaying()) << "the tick stops with the count";

    // Doubling shows 2 × 882 = 1764 but adds only another 882 to the store, since the first 882 is
    // already in: 1882 + 882 = 2764. Crediting the doubled total would give 3646.
    ui->doubleReward();
    EXPECT_EQ(ui->totalRewardText->text, "1764");
    EXPECT_EQ(ui->totalRewardEarned, 1764);
    EXPECT_EQ(store->getInt("Dollars", 0), 2764) << "the reward credited twice in all";
    EXPECT_FALSE(ui->doubleRewardBtn->interactable());
}

TEST_F(HudEndTest, WithoutKillsTheTotalJumpsStraightToTheHeadShotReward) {
    // The kill reward is 0, the head shots give 100 and the health gives 25, so the total goes to
    // 100 and then to 125.
    runMissionComplete(0, 2, 50);
    EXPECT_FALSE(showed("50")) << "no count-up of a kill reward of 0";
    EXPECT_TRUE(showed("100"));
    EXPECT_EQ(ui->totalRewardText->text, "125");
    play(2);
    EXPECT_EQ(store->getInt("Dollars", 0), 125);
}

TEST_F(HudEndTest, EachWinShowsItsOwnBannerAndTheNextMissionOnlyWhenThereIsOne) {
    struct Case {
        MissionEnding ending;
        bool hasNext, bombBanner, hostageBanner;
    };
    // Killing the target has no banner of its own, while the other two wins each raise one. The
    // last case also has no next mission, after two that had one.
    const Case cases[] = {{MissionEnding::KillTarget, true, false, false},
                          {MissionEnding::BombCleared, true, true, false},
                          {MissionEnding::HostagesFreed, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(endingName(c.ending)));
        // runMissionComplete stops when this panel is active, so buttons left up by the previous
        // case could end the loop before a single frame is played.
        ui->buttonParent->setActive(false);
        // The ending is handed over before the screen opens, the same order the failure test uses
        // with showGameOver.
        ui->showEndingDetails({c.ending, missionRewards(1, 0, 100), c.hasNext});
        runMissionComplete(1, 0, 100);
        // Both banners are checked in every case, so one left up from the case before fails too:
        // the bomb banner must be gone again for the freed hostages.
        EXPECT_EQ(ui->plantBombCompletedParent->activeSelf(), c.bombBanner);
        EXPECT_EQ(ui->hostageLevelCompleteParent->activeSelf(), c.hostageBanner);
        EXPECT_EQ(ui->nextMissionBtn->activeSelf(), c.hasNext);
        // Ends whatever this case still has running, so that it cannot change the panels or the
        // total during the next case.
        ui->stopAllRoutines();
    }
}

TEST_F(HudEndTest, TheFailureScreenSaysWhyTheMissionWasLostWithItsFigures) {
    struct Case {
        MissionEnding ending;
        const char* cause;
    };
    const Case cases[] = {{MissionEnding::Killed, "You were killed in action."},
                          {MissionEnding::TimeOut, "Time ran out: the hostages were lost in the fire."},
                          {MissionEnding::Blast, "The bomb went off while you were too close."}};
    for (const Case& c : cases) {
        // The cause follows from the ending, and the figures come from the rewards: 3 kills and 1
        // head shot. The health of 40 does not appear in the text.
        ui->showEndingDetails({c.ending, missionRewards(3, 1, 40), false});
        ui->showGameOver();
        EXPECT_EQ(ui->failureCauseText->text, c.cause);
        EXPECT_EQ(ui->failureFiguresText->text, "Enemies killed: 3    Head shots: 1");
        EXPECT_TRUE(ui->gameOverParent->activeSelf());
    }
}

TEST_F(HudEndTest, GameOverShowsAtOnceAndAsksForAnInterstitialLater) {
    auto& ads = engine.world().createObject("Ads").addComponent<AdsManager>();
    // The later checks are relative to this count, so they hold whatever the manager requested
    // when it was created.
    const int before = ads.interstitialRequests();
    ui->showGameOver();
    EXPECT_FALSE(ui->hudParent->activeSelf());
    EXPECT_TRUE(ui->gameOverParent->activeSelf());
    play(30);  // 1.0 s
    EXPECT_EQ(ads.interstitialRequests(), before);
    // With no request after 30 frames and exactly one after 34, the delay has to end inside these
    // four frames.
    play(4);  // 1.13 s
    EXPECT_EQ(ads.interstitialRequests(), before + 1);
}

TEST_F(HudEndTest, TheEndButtonsLeaveTheSceneRunning) {
    int gameplayBuilds = 0, menuBuilds = 0;
    addScene("Gameplay", 2, &gameplayBuilds);
    addScene("MainMenu", 1, &menuBuilds);

    // Stands for leaving from a paused game, so the handler has to set the time scale back to 1
    // itself.
    engine.clock().setTimeScale(0.0f);
    ui->restartLevel();
    EXPECT_TRUE(ui->loadingScreen->activeSelf());
    EXPECT_EQ(engine.clock().timeScale(), 1.0f) << "a paused game is released";
    // The loading screen and the time scale are checked before any frame runs, the new scene only
    // after this one.
    play(1);
    EXPECT_EQ(gameplayBuilds, 1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Gameplay");
}

TEST_F(HudEndTest, NextMissionLoadsTheGameplaySceneWithTheLevelAfterTheOnePlayed) {
    int gameplayBuilds = 0;
    addScene("Gameplay", 2, &gameplayBuilds);
    // Levels count from 1 here, while SelectedLevel holds an index from 0. After level 6 comes
    // level 7, whose index is 6, so the stored value equals the number of the level just played.
    Globals::currentLevelNumber = 6;
    store->setInt("SelectedLevel", 40);  // out of range: level 6 was the one played
    engine.clock().setTimeScale(0.0f);
    ui->nextMissionOnClick();
    EXPECT_EQ(store->getInt("SelectedLevel", 0), 6) << "the index of level 7";
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
    play(1);
    EXPECT_EQ(gameplayBuilds, 1);
    // This is a global that outlives the test, so it is set to 1 for the tests that run after it.
    Globals::currentLevelNumber = 1;
}

TEST_F(HudEndTest, TheMenuButtonLoadsTheMainMenu) {
    int menuBuilds = 0;
    addScene("MainMenu", 1, &menuBuilds);
    ui->loadMainMenu();
    play(1);
    EXPECT_EQ(menuBuilds, 1);
}

}  // namespace
}  // namespace aegis::game
