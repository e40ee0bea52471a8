// The simulated ads as widgets: what the player sees and presses, driven by the local service.
#include "engine/packages/ads/widget_ad_presenter.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/packages/ads/ad_event_recorder.h"
#include "engine/packages/ads/local_ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace aegis {
namespace {

using Heard = std::vector<std::string>;

// Fixture that runs the local ad service with a widget presenter in a real world. Tests press
// buttons through click() and let time pass with wait(), then compare the widgets, the service
// state and the recorded events.
class WidgetAdPresenterTest : public ::testing::Test {
protected:
    WidgetAdPresenterTest() {
        Log::setEcho(false);
        LocalAdSettings settings;
        settings.fillRate = 1.0f;
        auto widgets = std::make_unique<WidgetAdPresenter>(engine.world());
        // The raw pointer is taken before the move below empties widgets; it stays usable only
        // while the service keeps the presenter.
        presenter = widgets.get();
        ads = &installAdService(engine, std::make_unique<LocalAdService>(settings, std::move(widgets)));
        recorder = std::make_unique<AdEventRecorder>(*ads);
        // Start-up gets a second to finish and its events are thrown away, so each test's record
        // begins empty.
        ads->init("key");
        wait(1.0);
        recorder->take();
    }
    void wait(double seconds) {
        // Frames are 0.05 s, 20 to the second, so 2.5 s is 50 frames. Rounding keeps a product
        // slightly under a whole number from losing a frame.
        for (long i = std::lround(seconds * 20.0); i > 0; --i) engine.frame(0.05f);
    }
    // Paths are relative to the ad canvas, and the result is null when no such object exists,
    // which tests use to check that a widget is gone.
    GameObject* onScreen(const std::string& path) { return engine.world().findByPath("/AdCanvas/" + path); }

    Engine engine;
    WidgetAdPresenter* presenter = nullptr;  // owned by the service
    LocalAdService* ads = nullptr;
    std::unique_ptr<AdEventRecorder> recorder;
};

TEST_F(WidgetAdPresenterTest, ARewardedVideoFillsItsBarAndClosesFromItsButton) {
    ads->showRewardedVideo("");
    ASSERT_NE(onScreen("AdOverlay"), nullptr);
    EXPECT_EQ(presenter->canvasObject()->getComponent<Canvas>()->sortOrder, WidgetAdPresenter::sortOrder);
    EXPECT_EQ(onScreen("AdOverlay/AdBody/Title")->getComponent<Text>()->text, "Watch to earn 1 Reward");

    // Half the bar after 2.5 s means a 5 s video; the 2.5 s left is shown as 3.
    wait(2.5);
    EXPECT_NEAR(onScreen("AdOverlay/ProgressBar")->getComponent<Image>()->fillAmount(), 0.5f, 1e-3f);
    EXPECT_EQ(onScreen("AdOverlay/Caption/Label")->getComponent<Text>()->text, "Reward in 3 s");
    // Pressing the ad's body counts as a click but does not close the ad.
    onScreen("AdOverlay/AdBody")->getComponent<Button>()->click();

    presenter->closeButton()->click();  // leaving early
    // The presenter lets go of the overlay at once; the world is searched only after another frame
    // has run.
    EXPECT_EQ(presenter->overlayObject(), nullptr);
    wait(0.05);
    EXPECT_EQ(onScreen("AdOverlay"), nullptr);
    EXPECT_EQ(findUiRoot(engine.world()), nullptr);  // the empty ad layer is not taken for the game's
    // Showing uses up the video, hence the availability change. Leaving early gives neither an
    // ended nor a rewarded event.
    EXPECT_EQ(recorder->take(),
              (Heard{"rewarded video opened", "rewarded video started", "rewarded video availability changed: false",
                     "rewarded video clicked", "rewarded video closed"}));
}

TEST_F(WidgetAdPresenterTest, TheInterstitialCloseButtonWorksOnlyAfterTheCount) {
    ads->loadInterstitial();
    wait(1.0);
    ads->showInterstitial();
    wait(1.0);
    ASSERT_NE(presenter->closeButton(), nullptr);
    EXPECT_FALSE(presenter->closeButton()->interactable());
    // The button exists but is not yet interactable, so this click must leave the interstitial up.
    presenter->closeButton()->click();
    EXPECT_EQ(ads->shownAd(), AdFormat::Interstitial);
    EXPECT_EQ(onScreen("AdOverlay/ProgressBar"), nullptr);  // interstitials have no bar

    // This brings the time on screen to 3 s, enough for the count to run out.
    wait(2.0);
    EXPECT_TRUE(presenter->closeButton()->interactable());
    presenter->closeButton()->click();
    EXPECT_FALSE(ads->shownAd());
}

TEST_F(WidgetAdPresenterTest, TheBannerSitsAtItsEdgeAndOutlivesSceneLoads) {
    // An empty scene, so a banner found after loading it can only have been carried over.
    engine.scenes().registerScene("Menu", 0, [] { return SceneBuild(SceneRoots{}); });
    ads->loadBanner(BannerSize::Smart, BannerPosition::Top);
    wait(1.0);
    GameObject* strip = onScreen("AdBanner");
    ASSERT_NE(strip, nullptr);
    const auto* rect = strip->getComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.0f, 1.0f));  // full width along the top
    EXPECT_EQ(rect->anchorMax, glm::vec2(1.0f, 1.0f));

    engine.scenes().loadSceneNow("Menu");
    wait(0.05);
    // Comparing pointers shows that the same object survived, not that a new strip was built.
    ASSERT_EQ(onScreen("AdBanner"), strip);
    ads->hideBanner();
    EXPECT_FALSE(strip->activeSelf());
    // With its only ad hidden, the whole ad canvas is switched off too.
    EXPECT_FALSE(presenter->canvasObject()->activeSelf());
    ads->displayBanner();
    strip->getComponent<Button>()->click();

    ads->loadBanner(BannerSize::MediumRectangle, BannerPosition::Bottom);
    // A new load removes the old banner before the next one arrives, so strip and the old rect
    // must not be used from here on.
    EXPECT_EQ(presenter->bannerObject(), nullptr);
    wait(1.0);
    rect = onScreen("AdBanner")->getComponent<RectTransform>();
    // This size is anchored to the bottom centre at a fixed 300 by 250 instead of stretching
    // across the screen.
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(300.0f, 250.0f));
    EXPECT_EQ(recorder->take(), (Heard{"banner loaded", "banner clicked", "banner loaded"}));
}

}  // namespace
}  // namespace aegis
