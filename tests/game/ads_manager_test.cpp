/*
 * Drives the ads manager against a scripted ad service that records each request, so the tests can
 * count what was asked and when. A start-up scene brings the manager in, play() runs frames, and
 * the service is told to be ready, to fail or to close an ad. The waits are checked by frame
 * counts on either side of the due moment; the counts fit 30 frames to a second. Several tests
 * stop the game clock to show that the waits run in real time.
 */
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/packages/ads/scripted_ad_service.h"
#include "game_test_fixture.h"

namespace aegis::game {
namespace {

// Registers the scenes and installs the service before any manager exists, so a manager finds the
// service when it starts.
class AdsManagerTest : public testing::GameTest {
protected:
    AdsManagerTest() {
        Log::setEcho(false);
        ads = &installAdService(engine, std::make_unique<ScriptedAdService>());
        // The start-up scene carries a manager; loading it again brings a second one.
        engine.scenes().registerScene("Startup", 0, [this] {
            SceneRoots build;
            build.push_back(std::make_unique<GameObject>("AdsManager"));
            // The key is read each time the scene is built, so a test can change appKey before it
            // loads the scene.
            build.back()->addComponent<AdsManager>().AppKey = appKey;
            return build;
        });
        addScene("MainMenu", 1, &menuBuilds);
        addScene("AgentIntro", 3);
    }

    // Loads the start-up scene and plays one frame, which counts towards the waits in the tests. A
    // manager must exist afterwards, as Instance() is dereferenced.
    AdsManager& startUp() {
        engine.scenes().loadSceneNow("Startup");
        play(1);
        return *AdsManager::Instance();
    }

    // The engine owns the service; this only points to it.
    ScriptedAdService* ads = nullptr;
    std::string appKey = "aegis-test";
    int menuBuilds = 0;
};

TEST_F(AdsManagerTest, TheFirstManagerServesEveryScene) {
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    engine.scenes().loadSceneNow("Startup");
    // The manager is in place as soon as the load returns, before a frame has run.
    const Ref<AdsManager> first = AdsManager::Instance();
    ASSERT_TRUE(first);

    engine.scenes().loadSceneNow("MainMenu");
    play(1);
    EXPECT_EQ(AdsManager::Instance(), first.get());

    engine.scenes().loadSceneNow("Startup");
    play(1);
    EXPECT_EQ(AdsManager::Instance(), first.get());
    EXPECT_EQ(engine.world().findObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(engine.world().roots().size(), 1u);  // the second manager took its object with it
    EXPECT_EQ(ads->requestCount("init aegis-test"), 1u) << "the second manager starts nothing";
}

TEST_F(AdsManagerTest, NoInstanceOnceTheManagerIsGone) {
    engine.scenes().loadSceneNow("Startup");
    ASSERT_NE(AdsManager::Instance(), nullptr);

    // No frame follows, so Instance() must stop returning the manager as soon as it is destroyed.
    engine.world().destroy(AdsManager::Instance()->gameObject());

    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

TEST_F(AdsManagerTest, StartingUpInitialisesTheServiceAndAsksForAnInterstitialAndTheBannerInRealTime) {
    startUp();
    EXPECT_EQ(ads->appKey(), "aegis-test");
    EXPECT_TRUE(ads->adaptersDebug());
    EXPECT_EQ(ads->requestCount("validateIntegration"), 1u);
    // A stopped game clock does not hold the first loads back.
    engine.clock().setTimeScale(0.0f);
    // With the frame from startUp this makes 26, short of a second; the next 6 make 32, just past
    // it.
    play(25);
    EXPECT_EQ(ads->requestCount("loadInterstitial"), 0u);
    play(6);
    EXPECT_EQ(ads->requestCount("loadInterstitial"), 1u);
    EXPECT_EQ(ads->requestCount("loadBanner Standard Top"), 1u);
}

TEST_F(AdsManagerTest, WithoutAKeyTheServiceIsNotStarted) {
    // Has to come before startUp, which builds the manager with this key.
    appKey.clear();
    startUp();
    // Runs past the one-second mark, so the delayed first loads would have shown up among the
    // requests.
    play(40);
    EXPECT_TRUE(ads->requests().empty());
    EXPECT_TRUE(Log::contains("no AppKey is set"));
}

TEST_F(AdsManagerTest, AnInterstitialShowsOnlyWhenReadyAndTheNextOneLoadsAfterIt) {
    AdsManager& manager = startUp();
    play(31);
    ASSERT_EQ(ads->requestCount("loadInterstitial"), 1u);

    manager.ShowInterstitial(false);  // nothing ready: nothing shown, nothing queued
    play(1);
    EXPECT_EQ(ads->requestCount("showInterstitial"), 0u);
    // A call that finds no ad ready must not leave a routine waiting to show one later.
    EXPECT_EQ(manager.runningRoutineCount(), 0u);

    ads->setInterstitialReady(true);
    play(1);
    manager.ShowInterstitial(false);
    play(1);
    EXPECT_EQ(ads->shownAd(), AdFormat::Interstitial);
    ads->closeInterstitial();
    engine.clock().setTimeScale(0.0f);  // the pause menu is up behind the ad
    // The loads add up to 3: one from start-up, one for showing and one for closing.
    play(40);
    // Shown and closed each ask for the next one, in real time.
    EXPECT_EQ(ads->requestCount("loadInterstitial"), 3u);
    EXPECT_EQ(manager.interstitialRequests(), 2);
}

TEST_F(AdsManagerTest, AFailedLoadIsRetriedAfterASecond) {
    startUp();
    play(31);
    ads->failInterstitialLoad();
    // The failure starts a new wait: 20 frames fall short of a second, and 15 more make 35.
    play(20);
    EXPECT_EQ(ads->requestCount("loadInterstitial"), 1u);
    play(15);
    EXPECT_EQ(ads->requestCount("loadInterstitial"), 2u);
}

TEST_F(AdsManagerTest, TheLoadingOverlayGoesTwoRealSecondsAfterTheInterstitialEvenWhilePaused) {
    AdsManager& manager = startUp();
    GameObject& overlay = engine.world().createObject("AdLoaderOverlay");
    manager.LoaderObj = &overlay;
    ads->setInterstitialReady(true);
    play(1);
    engine.clock().setTimeScale(0.0f);
    manager.ShowInterstitial(false);
    // The ad is requested within the call itself, before another frame runs.
    EXPECT_EQ(ads->requestCount("showInterstitial"), 1u);
    // Two seconds are 60 frames: at 55 the overlay is still there, at 63 it is gone and the
    // manager's reference tests false.
    play(55);
    EXPECT_TRUE(manager.LoaderObj);
    play(8);
    EXPECT_FALSE(manager.LoaderObj);
}

TEST_F(AdsManagerTest, TheMenuLoadsSixSecondsOnOnlyWhileTheStartUpSceneIsStillOn) {
    startUp();
    // Six seconds are 180 frames. The frame in startUp and these make 171, and 12 more make 183.
    play(170);
    EXPECT_EQ(menuBuilds, 0);
    play(12);
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");

    // Started again, but the intro has taken over before the six seconds are up.
    engine.scenes().loadSceneNow("Startup");  // a second manager: it removes itself, no second load
    // The surviving manager has to go first; otherwise the next one would remove itself and no new
    // six-second wait would begin.
    engine.world().destroy(AdsManager::Instance()->gameObject());
    play(1);
    engine.scenes().loadSceneNow("Startup");
    play(1);
    engine.scenes().loadSceneNow("AgentIntro");
    // Carries the wait well past its 180 frames with AgentIntro active, so the menu count must
    // stay at 1.
    play(200);
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "AgentIntro");
    EXPECT_TRUE(Log::contains("the start-up scene is no longer active"));
}

TEST_F(AdsManagerTest, BannersAreReplacedShownAndHidden) {
    AdsManager& manager = startUp();
    manager.LoadBottomBanner();
    ASSERT_TRUE(ads->banner());
    EXPECT_EQ(ads->banner()->position, BannerPosition::Bottom);
    EXPECT_EQ(ads->banner()->size, BannerSize::Smart);
    manager.LoadMRectBanner();
    EXPECT_EQ(ads->banner()->size, BannerSize::MediumRectangle);
    // Two loads make two destroy requests, so the first call sends one as well.
    EXPECT_EQ(ads->requestCount("destroyBanner"), 2u);
    // Hiding keeps the banner loaded, so ShowBanner can bring the same one back.
    manager.HideBanners();
    EXPECT_FALSE(ads->banner()->visible);
    manager.ShowBanner();
    EXPECT_TRUE(ads->banner()->visible);
}

TEST_F(AdsManagerTest, WithoutAServiceEveryOperationIsSkipped) {
    // Removed before the manager starts. From here the test looks only at the manager and the log,
    // as ads pointed to the removed service.
    engine.remove<AdService>();
    AdsManager& manager = startUp();
    manager.ShowInterstitial(false);
    manager.ShowRewardedAd();
    manager.LoadTopBanner();
    manager.ShowOfferWall();
    EXPECT_FALSE(manager.HasRewardedVideo());
    // Lets the delayed first loads come due too, so they are also tried without a service.
    play(40);
    EXPECT_TRUE(Log::contains("no ad service is installed"));
}

}  // namespace
}  // namespace aegis::game
