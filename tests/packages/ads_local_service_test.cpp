// The desktop's simulated ad service: real-time loads at a fill rate, an interstitial that may be
// closed only after its count, rewarded videos that pay only when watched to the end, a banner.
#include "engine/packages/ads/local_ad_service.h"

#include <algorithm>
#include <cmath>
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

// Keeps what the service would have on screen.
class ScreenRecord : public AdPresenter {
public:
    // Holds a value just while an ad covers the screen; tests press its buttons by calling the
    // callbacks stored in it.
    std::optional<AdOverlay> overlay;
    AdProgress progress;
    std::optional<BannerPosition> bannerAt;
    bool bannerVisible = false;
    std::function<void()> bannerClick;

    void showOverlay(const AdOverlay& shown) override { overlay = shown; }
    void updateOverlay(const AdProgress& now) override { progress = now; }
    // The progress is left as it was, so after a close it still describes the last ad shown.
    void closeOverlay() override { overlay.reset(); }
    void showBanner(BannerSize, BannerPosition position, std::function<void()> onClick) override {
        bannerAt = position;
        bannerClick = std::move(onClick);
    }
    void setBannerVisible(bool visible) override { bannerVisible = visible; }
    // Visibility is not reset here; it changes through setBannerVisible alone.
    void removeBanner() override {
        bannerAt.reset();
        bannerClick = nullptr;
    }
};

LocalAdSettings alwaysFilling() {
    LocalAdSettings settings;
    // At a rate of 1 no load fails by chance, so the tests can name the exact events to expect.
    settings.fillRate = 1.0f;
    settings.rewardedPlacements = {{"Bonus", "Credits", 50}, {"Extra", "Credits", 5}};
    return settings;
}

class LocalAdServiceTest : public ::testing::Test {
protected:
    explicit LocalAdServiceTest(LocalAdSettings settings = alwaysFilling()) {
        Log::setEcho(false);
        Log::clear();
        auto record = std::make_unique<ScreenRecord>();
        // The raw pointer is taken before the record is moved into the service; the object stays
        // at the same address, so the pointer remains good for as long as the service lives.
        screen = record.get();
        ads = &installAdService(engine, std::make_unique<LocalAdService>(std::move(settings), std::move(record)));
        // Listening starts before init, so nothing that initialisation sets off is missed.
        recorder = std::make_unique<AdEventRecorder>(*ads);
        ads->init("test-app-key");
    }

    // Real seconds in frames of 1/20 s; the game clock is stopped, as on a paused screen.
    void wait(double seconds) {
        engine.clock().setTimeScale(0.0f);
        // Rounded, not cut off: 1.95 * 20 may come out just below 39 in floating point, and
        // truncation would then lose a frame. 0.05 s is one frame, enough to deliver what is
        // queued.
        for (long i = std::lround(seconds * 20.0); i > 0; --i) engine.frame(0.05f);
    }
    // Past the first load delay, with the availability events it brings already heard.
    void waitForRewardedVideo() {
        wait(1.0);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
        // next line.
        ASSERT_TRUE(ads->isRewardedVideoAvailable());
        recorder->take();
    }

    // Members are destroyed from the last to the first, so the recorder goes before the engine and
    // the service installed in it.
    Engine engine;
    LocalAdService* ads = nullptr;
    ScreenRecord* screen = nullptr;  // owned by the service
    std::unique_ptr<AdEventRecorder> recorder;
};

TEST_F(LocalAdServiceTest, RewardedVideoAndOfferWallBecomeAvailableAfterTheLoadDelay) {
    // 18 frames, just short of the one-second load delay; the two frames after it complete the
    // second.
    wait(0.9);
    EXPECT_FALSE(ads->isRewardedVideoAvailable());
    EXPECT_FALSE(ads->isOfferWallAvailable());
    EXPECT_EQ(recorder->heard(), Heard{});

    wait(0.1);  // one second of real time, though the game clock has not moved
    EXPECT_EQ(engine.clock().time(), 0.0);
    EXPECT_TRUE(ads->isRewardedVideoAvailable());
    EXPECT_TRUE(ads->isOfferWallAvailable());
    EXPECT_EQ(recorder->take(),
              (Heard{"rewarded video availability changed: true", "offer wall availability changed: true"}));
}

TEST_F(LocalAdServiceTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        double watched;
        Heard heard;
    };
    // Both cases run on the same service one after the other, so the second also shows that a paid
    // video leaves nothing behind that would pay again.
    const Case cases[] = {
        {"watched to the end",
         5.0,
         {"rewarded video opened", "rewarded video started", "rewarded video availability changed: false",
          "rewarded video ended", "rewarded video rewarded: Extra (5 Credits)", "rewarded video closed"}},
        {"closed early",
         4.5,
         {"rewarded video opened", "rewarded video started", "rewarded video availability changed: false",
          "rewarded video closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        waitForRewardedVideo();

        ads->showRewardedVideo("Extra");
        EXPECT_EQ(recorder->heard(), Heard{});  // nothing from inside the call
        // The video is used up as soon as the show begins, while the event saying so is heard only
        // after a frame.
        EXPECT_FALSE(ads->isRewardedVideoAvailable());
        ASSERT_TRUE(screen->overlay);
        EXPECT_TRUE(screen->progress.closeEnabled);  // leaving early is always allowed

        wait(c.watched);
        // The video lasts 5 s: 4.5 s are 90 frames and give 0.9. The tolerance takes up the
        // rounding of adding 0.05 many times.
        EXPECT_NEAR(screen->progress.fraction, c.watched / 5.0, 1e-3);
        screen->overlay->onClose();  // the player presses close
        EXPECT_FALSE(screen->overlay);
        // The overlay is already gone, but the close event is still queued and needs this one
        // frame.
        wait(0.05);
        EXPECT_EQ(recorder->take(), c.heard);

        wait(1.0);  // the next video loads after a close, paid or not
        EXPECT_EQ(recorder->take(), Heard{"rewarded video availability changed: true"});
    }
}

TEST_F(LocalAdServiceTest, TheDefaultPlacementPaysWhenNoneIsNamed) {
    waitForRewardedVideo();
    ads->showRewardedVideo("");
    wait(5.0);
    EXPECT_EQ(screen->progress.caption, "Reward earned");
    // The reward arrives when the video ends, before the player closes it. Bonus stands first in
    // the settings' list.
    EXPECT_EQ(recorder->heard().back(), "rewarded video rewarded: Bonus (50 Credits)");

    ads->closeShownAd();
    // The last video was used up, so another must load first; this also clears the events of the
    // close from the record.
    waitForRewardedVideo();
    // An unknown name is refused with an event and does not fall back to the default placement.
    ads->showRewardedVideo("Missing");
    wait(0.05);
    EXPECT_EQ(recorder->take(), Heard{"rewarded video show failed: No rewarded video placement 'Missing'"});
    EXPECT_FALSE(ads->shownAd());
}

TEST_F(LocalAdServiceTest, AnInterstitialLoadsShowsAndClosesAfterItsCount) {
    waitForRewardedVideo();
    // Asked for before anything is loaded: the show fails and is not kept for later, so the ad
    // that loads next stays ready and does not open by itself.
    ads->showInterstitial();
    ads->loadInterstitial();
    wait(1.0);
    EXPECT_EQ(recorder->take(), (Heard{"interstitial show failed: No interstitial is ready", "interstitial ready"}));
    ASSERT_TRUE(ads->isInterstitialReady());

    ads->showInterstitial();
    EXPECT_FALSE(ads->isInterstitialReady());
    ASSERT_TRUE(screen->overlay);
    EXPECT_EQ(screen->overlay->format, AdFormat::Interstitial);
    wait(1.0);
    EXPECT_EQ(recorder->take(), (Heard{"interstitial opened", "interstitial show succeeded"}));
    EXPECT_FALSE(screen->progress.closeEnabled);
    // The count is 3 s, of which one has passed.
    EXPECT_EQ(screen->progress.caption, "Close in 2");

    screen->overlay->onClose();  // pressed before the count ends: nothing happens
    // Brings the total to 2.95 s, one frame short of the count; the next 0.05 s reaches 3.0 and
    // enables the close button.
    wait(1.95);
    EXPECT_EQ(ads->shownAd(), AdFormat::Interstitial);
    EXPECT_FALSE(screen->progress.closeEnabled);

    wait(0.05);
    EXPECT_TRUE(screen->progress.closeEnabled);
    // A click is reported but leaves the ad up, so the close after it still has an ad to act on.
    screen->overlay->onClick();
    screen->overlay->onClose();
    wait(0.05);
    EXPECT_EQ(recorder->take(), (Heard{"interstitial clicked", "interstitial closed"}));
    EXPECT_FALSE(ads->shownAd());
    EXPECT_FALSE(screen->overlay);
    EXPECT_FALSE(ads->isInterstitialReady());  // the game loads the next one itself
}

TEST_F(LocalAdServiceTest, ShowsAreRefusedWhileAnotherAdIsOnScreen) {
    // A plain wait, so the two availability events stay in the record and head the list checked
    // below.
    wait(1.0);
    ads->showOfferWall();
    ads->showRewardedVideo("");
    wait(0.05);
    EXPECT_EQ(recorder->take(),
              (Heard{"rewarded video availability changed: true", "offer wall availability changed: true",
                     "offer wall opened", "rewarded video show failed: Another ad is on screen"}));
    // A refused show does not use up the loaded video.
    EXPECT_TRUE(ads->isRewardedVideoAvailable());

    ads->closeShownAd();
    wait(0.05);
    EXPECT_EQ(recorder->take(), Heard{"offer wall closed"});
}

TEST_F(LocalAdServiceTest, TheBannerShowsWhereAskedAndCanBeHiddenReplacedAndDestroyed) {
    waitForRewardedVideo();
    ads->loadBanner(BannerSize::Smart, BannerPosition::Bottom);
    // The hidden state is remembered through the load, so the banner is placed at the bottom but
    // not made visible.
    ads->hideBanner();  // before it has loaded: it arrives hidden
    wait(1.0);
    EXPECT_EQ(recorder->take(), Heard{"banner loaded"});
    EXPECT_EQ(screen->bannerAt, BannerPosition::Bottom);
    EXPECT_FALSE(screen->bannerVisible);

    ads->displayBanner();
    EXPECT_TRUE(screen->bannerVisible);
    // Queued at the click, so it is still heard after the banner it came from has been replaced,
    // and ahead of the new one's load.
    screen->bannerClick();
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    EXPECT_FALSE(screen->bannerAt);  // the old one goes at once
    wait(1.0);
    EXPECT_EQ(screen->bannerAt, BannerPosition::Top);
    // The replacement takes over the shown state set by displayBanner, without being asked again.
    EXPECT_TRUE(screen->bannerVisible);
    EXPECT_EQ(recorder->take(), (Heard{"banner clicked", "banner loaded"}));

    ads->destroyBanner();
    ads->loadBanner(BannerSize::MediumRectangle, BannerPosition::Bottom);
    ads->destroyBanner();  // while loading: the load is dropped
    // Longer than the one second a banner took to load above, so a load that survived the destroy
    // would have come up by now.
    wait(1.5);
    EXPECT_FALSE(screen->bannerAt);
    EXPECT_FALSE(ads->banner());
    EXPECT_EQ(recorder->heard(), Heard{});
}

class UnfilledAdServiceTest : public LocalAdServiceTest {
protected:
    // Static because it runs to make the base class's argument, before any part of this object has
    // been constructed.
    static LocalAdSettings neverFilling() {
        LocalAdSettings settings = alwaysFilling();
        settings.fillRate = 0.0f;
        return settings;
    }
    UnfilledAdServiceTest() : LocalAdServiceTest(neverFilling()) {}
};

TEST_F(UnfilledAdServiceTest, NoFillRaisesLoadFailedAndLeavesNothingToShow) {
    ads->loadInterstitial();
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    // Long enough for every requested load to end. The offer wall still becomes available, as the
    // fill rate does not hold it back.
    wait(3.0);
    EXPECT_EQ(recorder->take(),
              (Heard{"interstitial load failed: No interstitial to show (no fill)",
                     "offer wall availability changed: true", "banner load failed: No banner to show (no fill)"}));
    EXPECT_FALSE(ads->isInterstitialReady());
    // Availability never changes from false, so these tries raise no event.
    EXPECT_FALSE(ads->isRewardedVideoAvailable());  // it keeps trying, unheard
    EXPECT_FALSE(ads->banner());
    EXPECT_FALSE(screen->bannerAt);
}

// Outcomes of `loads` interstitial loads at a fill rate of one half.
std::vector<bool> fillsOf(std::uint32_t seed, int loads) {
    LocalAdSettings settings;
    settings.fillRate = 0.5f;
    settings.seed = seed;
    // Runs without an engine or a presenter; the loop below passes the time by calling runFrame
    // itself.
    LocalAdService ads(settings);
    ads.init("key");
    std::vector<bool> fills;
    ads.events().interstitial.ready.subscribe([&] { fills.push_back(true); });
    ads.events().interstitial.loadFailed.subscribe([&](const AdError&) { fills.push_back(false); });
    for (int i = 0; i < loads; ++i) {
        ads.loadInterstitial();
        ads.runFrame(1.0);
        // A filled ad is shown past its 3 s count and closed, so the next turn starts with none
        // ready and draws afresh.
        if (ads.isInterstitialReady()) {
            ads.showInterstitial();
            ads.runFrame(3.0);
            ads.closeShownAd();
        }
    }
    // Passes no time but delivers what may still be queued, so the last load's outcome is counted
    // too.
    ads.runFrame(0.0);
    return fills;
}

TEST(LocalAdFillTest, TheFillRateIsDrawnFromTheSeed) {
    const std::vector<bool> first = fillsOf(7, 40);
    ASSERT_EQ(first.size(), 40u);
    const auto filled = std::count(first.begin(), first.end(), true);
    // Forty draws at one half average 20 with a standard deviation of about 3.2, so these limits
    // lie more than four deviations out. They catch a rate that is ignored, not a slight bias.
    EXPECT_GT(filled, 5);
    EXPECT_LT(filled, 35);
    // The same seed must repeat the whole sequence, and a different one must change it.
    EXPECT_EQ(fillsOf(7, 40), first);
    EXPECT_NE(fillsOf(8, 40), first);
}

TEST(LocalAdInitTest, NothingLoadsOrShowsBeforeInitialisation) {
    Log::setEcho(false);
    LocalAdService ads(alwaysFilling());
    AdEventRecorder recorder(ads);
    ads.init("");
    EXPECT_FALSE(ads.initialised());
    EXPECT_TRUE(Log::contains("the application key is empty"));

    // Refused requests still answer with their failure events, in the order of the calls, so a
    // game waiting for a result is not left without one.
    ads.loadInterstitial();
    ads.loadBanner(BannerSize::Standard, BannerPosition::Top);
    ads.showRewardedVideo("");
    ads.showOfferWall();
    // Twice the usual load delay, so a video loading by itself would be available by the last
    // check.
    ads.runFrame(2.0);
    EXPECT_EQ(recorder.heard(), (Heard{"interstitial load failed: The ad service is not initialised",
                                       "banner load failed: The ad service is not initialised",
                                       "rewarded video show failed: The ad service is not initialised",
                                       "offer wall show failed: The ad service is not initialised"}));
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
}

}  // namespace
}  // namespace aegis
