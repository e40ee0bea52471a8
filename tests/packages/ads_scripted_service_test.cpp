// The ad service tests drive: it writes down what the game asks and answers as told, with the
// same delivery at the next frame as the real service.
#include "engine/packages/ads/scripted_ad_service.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/packages/ads/ad_event_recorder.h"

namespace aegis {
namespace {

using Heard = std::vector<std::string>;

// Fixture for tests that make requests to the ads service and then read what the recorder heard.
// Service state changes at once, but events reach the recorder only in the next engine frame, so
// event checks go through frame().
class ScriptedAdServiceTest : public ::testing::Test {
protected:
    ScriptedAdServiceTest() {
        // The log is static and shared between tests, so it is emptied here for Log::contains to
        // find only this test's messages.
        Log::setEcho(false);
        Log::clear();
    }
    // Runs one frame to deliver the waiting events, then takes them, so each call returns only
    // what arrived since the last one.
    Heard frame() {
        engine.frame(1.0f / 60.0f);
        return recorder.take();
    }

    Engine engine;
    // The engine receives the service and this is only a reference to it. Members initialise in
    // declaration order, so the engine must stay above it and the recorder below.
    ScriptedAdService& ads = installAdService(
        engine, std::make_unique<ScriptedAdService>(RewardPlacements({{"DoubleReward", "Credits", 2}})));
    AdEventRecorder recorder{ads};
};

TEST_F(ScriptedAdServiceTest, AnInterstitialShowsOnlyWhenMadeReady) {
    ads.init("key-123");
    ads.loadInterstitial();
    // Loading alone makes nothing ready here, so this show fails, and the failure is heard as an
    // event.
    ads.showInterstitial();
    EXPECT_EQ(frame(), Heard{"interstitial show failed: No interstitial is ready"});

    ads.setInterstitialReady(true);
    EXPECT_TRUE(ads.isInterstitialReady());
    EXPECT_EQ(frame(), Heard{"interstitial ready"});
    ads.showInterstitial();
    // Showing uses up the ready ad immediately, before any frame runs.
    EXPECT_FALSE(ads.isInterstitialReady());
    EXPECT_EQ(ads.shownAd(), AdFormat::Interstitial);
    ads.closeInterstitial();
    EXPECT_EQ(frame(), (Heard{"interstitial opened", "interstitial show succeeded", "interstitial closed"}));

    EXPECT_EQ(ads.appKey(), "key-123");
    // The failed show is recorded like the good one, while the test's own controls, such as
    // setInterstitialReady and closeInterstitial, are left out.
    EXPECT_EQ(ads.requests(),
              (std::vector<std::string>{"init key-123", "loadInterstitial", "showInterstitial", "showInterstitial"}));
    EXPECT_EQ(ads.requestCount("showInterstitial"), 2u);
}

TEST_F(ScriptedAdServiceTest, OnlyTheNextShowFails) {
    ads.setRewardedVideoAvailable(true);
    ads.setOfferWallAvailable(true);
    // Drops the two availability events so that the next list holds only the outcomes of the
    // shows.
    frame();

    ads.failNextShow("out of videos");
    ads.showRewardedVideo("");
    ads.showOfferWall();
    EXPECT_EQ(frame(), (Heard{"rewarded video show failed: out of videos", "offer wall opened"}));
    EXPECT_EQ(ads.shownAd(), AdFormat::OfferWall);
    ads.closeOfferWall();
    EXPECT_EQ(frame(), Heard{"offer wall closed"});
}

TEST_F(ScriptedAdServiceTest, ACompletedVideoPaysItsPlacementAndASkippedOneDoesNot) {
    ads.showRewardedVideo("");
    EXPECT_EQ(frame(), Heard{"rewarded video show failed: No rewarded video is ready"});

    ads.setRewardedVideoAvailable(true);
    ads.showRewardedVideo("DoubleReward");
    // Completing pays the placement given to the constructor, hence 2 Credits; skipping below
    // leaves out both the ended and rewarded events.
    ads.completeRewardedVideo();
    EXPECT_EQ(frame(), (Heard{"rewarded video availability changed: true", "rewarded video opened",
                              "rewarded video started", "rewarded video ended",
                              "rewarded video rewarded: DoubleReward (2 Credits)", "rewarded video closed"}));

    ads.showRewardedVideo("");
    ads.skipRewardedVideo();
    EXPECT_EQ(frame(), (Heard{"rewarded video opened", "rewarded video started", "rewarded video closed"}));
    EXPECT_TRUE(ads.isRewardedVideoAvailable());  // availability moves only when the test moves it

    ads.completeRewardedVideo();  // nothing on screen to complete
    EXPECT_EQ(frame(), Heard{});
    EXPECT_TRUE(Log::contains("cannot complete the rewarded video"));
}

TEST_F(ScriptedAdServiceTest, BannersLoadAsToldAndRememberTheirState) {
    ads.loadBanner(BannerSize::Smart, BannerPosition::Top);
    // The hide takes effect before the loaded event is delivered, and it adds no event of its own.
    ads.hideBanner();
    EXPECT_EQ(frame(), Heard{"banner loaded"});
    ASSERT_TRUE(ads.banner());
    EXPECT_EQ(ads.banner()->size, BannerSize::Smart);
    EXPECT_FALSE(ads.banner()->visible);

    ads.setBannerFills(false);
    ads.loadBanner(BannerSize::MediumRectangle, BannerPosition::Bottom);
    EXPECT_EQ(frame(), Heard{"banner load failed: No banner to show (scripted)"});
    // A failed load also clears the banner that the earlier load had left.
    EXPECT_FALSE(ads.banner());
    EXPECT_EQ(ads.requests(),
              (std::vector<std::string>{"loadBanner Smart Top", "hideBanner", "loadBanner MediumRectangle Bottom"}));
}

}  // namespace
}  // namespace aegis
