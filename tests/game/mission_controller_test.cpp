/*
 * Checks how the mission controller turns stored settings, hits, kills, pauses and the player's
 * death into HUD calls, stored values, clock speed and music volume. In most tests mission()
 * builds the scene from a list of level setups; the test then calls `gc` or a level and reads what
 * `hud` recorded. Settings go into `store` before the mission starts, because the level and the
 * gun are chosen during start-up. Time passes in frames with play() and in seconds with run(),
 * whose spans are picked to fall on either side of a delay.
 */
#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/install_audio.h"
#include "engine/core/log.h"
#include "engine/packages/minimap/map_canvas.h"
#include "engine/packages/minimap/map_item.h"
#include "engine/ui/canvas.h"
#include "game/ads/ads_manager.h"
#include "tests/game/mission_test_scene.h"

namespace aegis::game::testing {
namespace {

using Mission = MissionTest;

// The rewards are plain arithmetic and need no scene. In the first case 8 kills give 800, 3 head
// shots give 150, and 75 health gives 37, because halving drops the remainder. The last case takes
// that to its end: 1 health gives 0.
TEST(MissionRewardFigures, HundredPerKillFiftyPerHeadShotAndHalfTheHealthLeft) {
    struct Case {
        int kills, headShots, health;
        MissionRewards expected;
    };
    const Case cases[] = {
        {8, 3, 75, {8, 800, 3, 150, 75, 37}},
        {1, 0, 100, {1, 100, 0, 0, 100, 50}},
        {1, 0, 1, {1, 100, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        // The health differs in each case, so it is enough to name the one that failed.
        SCOPED_TRACE(c.health);
        EXPECT_EQ(missionRewards(c.kills, c.headShots, c.health), c.expected);
    }
}

TEST_F(Mission, CompletionReportsTheKillsHeadShotsAndHealthOfThePlay) {
    LevelSetup setup;
    setup.totalEnemiesCount = 8;
    mission({setup});
    rig.health->damage(25.0f, nullptr, false);
    // Fire is held down first, so that the check after completion can tell whether the mission let
    // it go.
    rig.input->fire = true;
    for (int i = 0; i < 3; ++i) gc->AddHeadShot();
    play(1);  // the HUD feed reads the health
    EXPECT_EQ(hud->health, 75);
    GameObject& enemy = engine.world().createObject("Enemy");
    // The same object is reported eight times: the level counts calls, not different enemies, and
    // the eighth reaches the target.
    for (int i = 0; i < 8; ++i) level(0).EnemyKilled(&enemy);
    // An ASSERT, since the next line reads the first element; the size of 1 also shows that
    // completion was reported once.
    ASSERT_EQ(hud->completions.size(), 1u);
    EXPECT_EQ(hud->completions[0], (MissionRewards{8, 800, 3, 150, 75, 37}));
    EXPECT_FALSE(rig.input->fire) << "the fire input is let go";
    EXPECT_EQ(hud->headShotEffects, 3);
    gc->setGameOver();
    EXPECT_EQ(hud->gameOvers, 0) << "a completed mission is not lost afterwards";
}

TEST_F(Mission, StoredLevelPicksTheOneLevelShownAndTheLevelNumber) {
    store->setInt("SelectedLevel", 2);
    std::vector<LevelSetup> setups(3);
    setups[2].missionDetails = "Free the hostages";
    setups[2].grenades = 4;
    // A different count on a level that is not chosen: if the controller read the first level, 9
    // would be stored in place of 4.
    setups[0].grenades = 9;
    mission(setups);
    EXPECT_EQ(std::vector<bool>(
                  {levelObjects[0]->activeSelf(), levelObjects[1]->activeSelf(), levelObjects[2]->activeSelf()}),
              (std::vector<bool>{false, false, true}));
    EXPECT_EQ(gc->level.get(), &level(2));
    // The link runs both ways: the controller holds the level, and the chosen level is given its
    // controller.
    EXPECT_EQ(level(2).gc.get(), gc);
    EXPECT_EQ(Globals::currentLevelNumber, 3);
    EXPECT_EQ(hud->briefings, std::vector<std::string>{"Free the hostages"});
    EXPECT_EQ(stored("Grenades"), 4);
    EXPECT_EQ(hud->grenadeCounter, 4);
    EXPECT_EQ(rig.root->position(), glm::vec3(20.0f, 0.0f, 5.0f));
    EXPECT_EQ(store->getString("isManualShoot"), "YES");
}

struct ClampCase {
    int selectedLevel, selectedWeapon;
    int levelShown, gunIndex;
    bool logged;
};

class StoredIndices : public MissionTest, public ::testing::WithParamInterface<ClampCase> {};

// A stored index outside its list moves to the nearest end. With three levels, 7 becomes 2 and -1
// becomes 0; gun 9 becomes 1. The level number follows the corrected index, so a stored 7 gives
// level number 3.
TEST_P(StoredIndices, AreBroughtIntoTheirListsWithALogLine) {
    const ClampCase c = GetParam();
    store->setInt("SelectedLevel", c.selectedLevel);
    store->setInt("selectedWeapon", c.selectedWeapon);
    mission(std::vector<LevelSetup>(3));
    EXPECT_EQ(gc->level.get(), &level(static_cast<std::size_t>(c.levelShown)));
    EXPECT_EQ(Globals::currentLevelNumber, c.levelShown + 1);
    EXPECT_EQ(gc->mainGunIndex(), c.gunIndex);
    // The phrase searched for is common to both lists' messages, so one bad index, level or gun,
    // is enough to count as logged.
    EXPECT_EQ(Log::contains("is outside the"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredIndices,
                         ::testing::Values(ClampCase{1, 1, 1, 1, false}, ClampCase{7, 0, 2, 0, true},
                                           ClampCase{-1, 0, 0, 0, true}, ClampCase{0, 9, 0, 1, true}));

TEST_F(Mission, PauseAndHintStopTheClockAndTheirButtonsStartItAgain) {
    mission();
    gc->pauseGameOnClick();
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(hud->paused);
    gc->resumeGameOnclick();
    EXPECT_EQ(timeScale(), 1.0f);
    gc->showHintOnClick();
    EXPECT_EQ(timeScale(), 0.0f);
    gc->hintGotItOnClick();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(hud->paused);
    // Pause, resume and showing the hint make one click each.
    EXPECT_EQ(hud->clicks, 3) << "the hint panel's button makes no click";
}

TEST_F(Mission, HintShowsTheLevelsHintText) {
    mission();
    gc->showHintOnClick();
    EXPECT_EQ(hud->hints, std::vector<std::string>{"Use cover"});
}

TEST_F(Mission, GameOverFreezesTheClockOneAndAHalfSecondsLater) {
    mission();
    // More damage than the player has health, so this one hit ends the game at once; only the
    // freeze of the clock comes later.
    rig.health->damage(150.0f, nullptr, false);
    EXPECT_EQ(hud->gameOvers, 1);
    // 1.4 s falls just short of the delay and the next 0.2 s goes just past it, so both an early
    // and a late freeze fail.
    run(1.4f);
    EXPECT_EQ(timeScale(), 1.0f);
    run(0.2f);
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(Mission, FailingLevelFiveOnceUnlocksItsTutorial) {
    struct Case {
        int selectedLevel;
        int expected;
    };
    // Index 4 is level 5. Index 0 shows that failing another level leaves the key at 0.
    for (const Case c : {Case{0, 0}, Case{4, 1}}) {
        SCOPED_TRACE(c.selectedLevel);
        // Clears what the previous pass stored, so each pass starts without the key it tests.
        store->deleteAll();
        store->setInt("SelectedLevel", c.selectedLevel);
        GameObject& controller = engine.world().createObject("Mission" + std::to_string(c.selectedLevel));
        std::vector<Ref<GameObject>> levels;
        // Five levels are needed for index 4 to be in range; in a shorter list it would be moved
        // to the last level.
        for (int i = 0; i < 5; ++i) {
            GameObject& o = engine.world().createObject("L" + std::to_string(i));
            // Made inactive before its LevelController is added, so the controller under test
            // decides which level wakes.
            o.setActive(false);
            o.addComponent<LevelController>();
            levels.emplace_back(&o);
        }
        // The list is handed over in the configuring callback, because the controller needs it
        // when it picks the level during the next frame.
        GameController& g = addConfigured<GameController>(controller, [&](GameController& x) { x.levels = levels; });
        play(1);
        g.setGameOver();
        EXPECT_EQ(stored("isLevel5FailedOnce"), c.expected);
    }
}

TEST_F(Mission, HitsOnEnemiesOpenTheFightCountHeadShotsAndReachTheEnemy) {
    struct Case {
        bool separatelyTriggered;
        bool onHead;
        bool opened;
        int headShots;
    };
    // A normal hit opens the fight, a level triggered separately stays closed, and a head hit also
    // counts a head shot. In each case the enemy itself must receive the shot.
    const Case cases[] = {{false, false, true, 0}, {true, false, false, 0}, {false, true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.separatelyTriggered << c.onHead);
        mission();
        LevelController& l = *gc->level;
        l.isSaperatelyTriggered = c.separatelyTriggered;
        RecordingReceiver& enemy = target("Enemy", {0.0f, 1.0f, -5.0f});
        // The head is a child without a receiver of its own, so a hit on it has to be passed up to
        // the enemy above.
        GameObject& head = engine.world().createObject("Head", &enemy.gameObject());
        head.setTag("EnemyHead");
        gc->hitEnemy(30.0f, c.onHead ? head : enemy.gameObject(), {0.0f, 0.0f, -1.0f});
        EXPECT_EQ(l.allEnemiesActive, c.opened);
        EXPECT_EQ(gc->headShots(), c.headShots);
        ASSERT_EQ(enemy.shots.size(), 1u);
        EXPECT_EQ(enemy.shots[0].damage, 30.0f);
        EXPECT_EQ(enemy.shots[0].attacker.get(), rig.root);
        // The next pass calls mission() again; the finished pass's levels are dropped so that the
        // list describes one scene.
        levelObjects.clear();
    }
}

TEST_F(Mission, AHeadShotOnSomethingThatTakesNoHitsStillCounts) {
    mission();
    GameObject& head = engine.world().createObject("LooseHead");
    head.setTag("EnemyHead");
    // The head shot is counted from the tag alone, before or without finding a receiver for the
    // damage.
    gc->hitEnemy(10.0f, head, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(gc->headShots(), 1);
}

TEST_F(Mission, MusicFadesInToFourTenthsAndOutAtTheMissionsEnd) {
    LevelSetup setup;
    setup.totalEnemiesCount = 1;
    mission({setup});
    AudioSource& music = *gc->music;
    struct Step {
        float after, volume;
    };
    // The waits add up. The volume rises by about 0.5 a second: 0.2 after 0.4 s, and after 1 s it
    // is held at 0.4 and does not reach 0.5. The tolerance of 0.02 leaves room for a frame more or
    // less.
    for (const Step s : {Step{0.4f, 0.2f}, Step{0.6f, 0.4f}}) {
        run(s.after);
        EXPECT_NEAR(music.volume, s.volume, 0.02f);
    }
    // With a target of 1 this kill ends the mission, and it counts although no enemy object is
    // given.
    level(0).EnemyKilled(nullptr);
    run(0.4f);
    EXPECT_NEAR(music.volume, 0.2f, 0.02f);
    run(0.6f);
    // Compared exactly: the fade must stop at silence and not merely come near it.
    EXPECT_EQ(music.volume, 0.0f);
}

TEST_F(Mission, PausingAsksForAnInterstitialOnlyWhenAnAdvertisingManagerLives) {
    mission();
    gc->pauseGameOnClick();  // no manager: nothing to ask
    gc->resumeGameOnclick();
    GameObject& adsObject = engine.world().createObject("AdsManager");
    AdsManager& ads = adsObject.addComponent<AdsManager>();
    // The counter is read first, so the check measures only what this pause adds.
    const int before = ads.interstitialRequests();
    gc->pauseGameOnClick();
    EXPECT_EQ(ads.interstitialRequests(), before + 1);
}

TEST_F(Mission, RadarIconsAreAskedForOncePerMission) {
    mission();
    GameObject& enemy = engine.world().createObject("Sentry");
    enemy.addComponent<MapItem>();
    // The null entry stands for an enemy that is gone; asking for icons must pass over it.
    level(0).levelEnemies = {&enemy, nullptr};
    // Each request for the sentry's icon leaves a log line with its name, so counting those lines
    // counts requests. The second call must add none, since isIconOnMapCreated is already set.
    const auto asked = [] {
        return std::count_if(Log::lines().begin(), Log::lines().end(),
                             [](const std::string& l) { return l.find("'Sentry'") != std::string::npos; });
    };
    gc->creaateIconOnMap();
    EXPECT_EQ(asked(), 1);
    EXPECT_TRUE(gc->isIconOnMapCreated);
    gc->creaateIconOnMap();
    EXPECT_EQ(asked(), 1);
}

TEST_F(Mission, TheMapShowsEveryItemOfTheLevelAndThePlayer) {
    mission(std::vector<LevelSetup>(2));
    GameObject& canvas = engine.world().createObject("MapScreen");
    canvas.addComponent<Canvas>();
    GameObject& map = engine.world().createObject("Map", &canvas);
    // The map has to exist before icons are asked for, as it is what they are shown on.
    map.addComponent<MapCanvas>();
    // Not in the wave list: a terrorist standing in the level, a hostage waiting hidden, and the
    // player's own arrow.
    GameObject& terrorist = engine.world().createObject("Terrorist", &level(0).gameObject());
    MapItem& terroristItem = terrorist.addComponent<MapItem>();
    GameObject& hostage = engine.world().createObject("Hostage", &level(0).gameObject());
    MapItem& hostageItem = hostage.addComponent<MapItem>();
    hostage.setActive(false);
    MapItem& playerItem = gc->mainPlayer->addComponent<MapItem>();
    // This item belongs to the second level while the first is being played, so it must get no
    // icon.
    GameObject& elsewhere = engine.world().createObject("OtherLevelsGuard", &level(1).gameObject());
    MapItem& otherItem = elsewhere.addComponent<MapItem>();
    gc->creaateIconOnMap();
    EXPECT_NE(terroristItem.icon(), nullptr);
    EXPECT_NE(playerItem.icon(), nullptr);
    // The hostage is in the right level but still hidden, so it has no icon yet. Activating it
    // below brings the icon without a second call to creaateIconOnMap().
    EXPECT_EQ(hostageItem.icon(), nullptr);
    EXPECT_EQ(otherItem.icon(), nullptr);
    hostage.setActive(true);  // released after the map was first opened
    EXPECT_NE(hostageItem.icon(), nullptr);
}

TEST_F(Mission, TheStoredSoundSetsTheListenerVolumeFromTheFirstFrame) {
    AudioSystem& audio = installAudio(engine, true);
    struct Case {
        int stored;  // -1: never written
        float volume;
    };
    // The case that was never written has to come first: the store is not cleared between passes,
    // so a later one would find an earlier value.
    for (const Case c : {Case{-1, 1.0f}, Case{1, 1.0f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) store->setInt("Sound", c.stored);
        // Half volume matches none of the expected results, so a mission that leaves the listener
        // alone fails every case.
        audio.setListenerVolume(0.5f);
        mission();
        levelObjects.clear();
        EXPECT_EQ(audio.listenerVolume(), c.volume);
    }
}

}  // namespace
}  // namespace aegis::game::testing
