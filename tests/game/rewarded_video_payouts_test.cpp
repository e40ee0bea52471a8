// Every way a rewarded video can end, for each reward the end screens pay through one: exactly one
// credit for a video watched to the end, none for any other ending, and none to a scene that has
// gone while the video played.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <tuple>
#include <vector>
#include <string>

#include "engine/core/log.h"
#include "engine/packages/ads/scripted_ad_service.h"
#include "game/ads/ads_manager.h"
#include "game/hud/ui_controller.h"
#include "tests/game/mission_test_scene.h"

namespace aegis::game::testing {
namespace {

// Drives the ads manager against a scripted ad service: a button press or a direct request starts
// a video, the service is told how it ends, and the credits, the log and the manager's state are
// compared with that ending. A Caller packs one reward's press, credit count and departure as
// functions, so a single parameterised test can send both rewards through the five endings. The
// later tests cover what one video cannot show, such as requests in a row or while another plays.
// Frames are played between a request, its ending and the checks.
enum class Ending { Complete, Skipped, Failed, RepeatedReward, SceneLeftMidVideo };

const char* nameOf(Ending e) {
    switch (e) {
    case Ending::Complete: return "complete";
    case Ending::Skipped: return "skipped";
    case Ending::Failed: return "failed";
    case Ending::RepeatedReward: return "repeated reward event";
    case Ending::SceneLeftMidVideo: return "scene left mid-video";
    }
    return "?";
}

// A service that says "rewarded" twice for one video, as a flaky ad network may.
class RepeatingAdService : public ScriptedAdService {
public:
    // Posts the reward event by itself, with no new video behind it, so after a completed video
    // the manager hears of a reward it has already paid.
    void repeatReward() { post(events().rewardedVideo.rewarded, AdPlacement{"DefaultRewardedVideo", "Reward", 1}); }
};

class RewardedVideoPayouts : public MissionTest {
protected:
    RewardedVideoPayouts() {
        Log::setEcho(false);
        // Ownership is handed over with the unique_ptr; ads keeps just the address, through which
        // the tests script the service.
        ads = &installAdService(engine, std::make_unique<RepeatingAdService>());
        GameObject& adsObject = engine.world().createObject("AdsManager");
        addConfigured<AdsManager>(adsObject, [](AdsManager& m) { m.AppKey = "test-key"; });
        mission();
        ads->setRewardedVideoAvailable(true);
        hudObject = &engine.world().createObject("HUD");
        grenadeOffer = &engine.world().createObject("RewardedGrenadeBtn", hudObject);
        ui = &addConfigured<UIController>(*hudObject, [this](UIController& c) { c.rewardedgrenade = grenadeOffer; });
        // This is the baseline of the grenade checks: credits are the stored number minus 2, so a
        // stock of 3 reads as one reward and a stock still at 2 means that nothing was paid.
        store->setInt("Grenades", 2);
        play(2);
    }

    // The functions put in here capture the fixture, so a Caller must not outlive the test that
    // made it.
    struct Caller {
        const char* name;
        std::function<void()> press;   // the button press that asks for the video
        std::function<int()> credits;  // rewards credited so far
        std::function<void()> leave;   // the caller's scene object goes
    };

    Caller doubleReward() {
        return {"double reward", [this] { gc->doubleRewardOnClick(); }, [this] { return hud->doubleRewards; },
                [this] { engine.world().destroy(gc->gameObject()); }};
    }
    // The credits come from the store and not from the UI component, so the count does not depend
    // on the HUD object that leave destroys.
    Caller grenadeReward() {
        return {"grenade reward", [this] { ui->addgrenadeReward(); }, [this] { return stored("Grenades") - 2; },
                [this] { engine.world().destroy(*hudObject); }};
    }

    void end(Ending ending, const Caller& caller) {
        switch (ending) {
        case Ending::Complete: ads->completeRewardedVideo(); break;
        case Ending::Skipped: ads->skipRewardedVideo(); break;
        case Ending::Failed: ads->failRewardedVideo(); break;
        // No frame is played between the two, so the repeated event follows directly on the
        // completion.
        case Ending::RepeatedReward:
            ads->completeRewardedVideo();
            ads->repeatReward();
            break;
        case Ending::SceneLeftMidVideo:
            // The frame after leaving puts the departure clearly before the completion, so the
            // reward arrives for a caller that has already gone.
            caller.leave();
            play(1);
            ads->completeRewardedVideo();
            break;
        }
        play(2);
    }

    RepeatingAdService* ads = nullptr;
    GameObject* hudObject = nullptr;
    GameObject* grenadeOffer = nullptr;
    UIController* ui = nullptr;
};

// credits is the expected increase, not a total, and a null logged means that the row requires no
// particular message.
struct Outcome {
    Ending ending;
    int credits;
    const char* logged;
};
// Rows with 0 credits must also leave "Reward not given" in the log and rows with 1 must not, so
// the repeated event has to be reported in other words than a refused reward.
const Outcome outcomes[] = {
    {Ending::Complete, 1, nullptr},
    {Ending::Skipped, 0, "Reward not given: the video was closed before its end"},
    {Ending::Failed, 0, "Reward not given: the video failed"},
    {Ending::RepeatedReward, 1, "no video of ours is waiting to pay"},
    {Ending::SceneLeftMidVideo, 0, "which is gone; it is not paid"},
};

// The bool chooses the caller, true for the grenade, so the suite has 2 x 5 = 10 tests.
class EachEndingForEachReward : public RewardedVideoPayouts,
                                public ::testing::WithParamInterface<std::tuple<bool, Outcome>> {};

TEST_P(EachEndingForEachReward, PaysOnceOnlyForAVideoWatchedToTheEnd) {
    const auto [grenade, outcome] = GetParam();
    const Caller caller = grenade ? grenadeReward() : doubleReward();
    // Cleared after the fixture is built, so that a message from the set-up cannot satisfy the log
    // checks below.
    Log::clear();
    const int before = caller.credits();
    caller.press();
    play(2);
    // Stops the test here, because the zero-credit rows could otherwise pass without a video ever
    // having been on screen.
    ASSERT_EQ(ads->shownAd(), AdFormat::RewardedVideo);

    end(outcome.ending, caller);

    if (outcome.logged) {
        EXPECT_TRUE(Log::contains(outcome.logged)) << outcome.logged;
    }
    EXPECT_EQ(Log::contains("Reward not given"), outcome.credits == 0) << "said exactly when nothing was paid";
    EXPECT_FALSE(AdsManager::Instance()->rewardedVideoShowing());
    EXPECT_TRUE(AdsManager::Instance()->toPerform.empty()) << "nothing is left to pay a later video";
    if (outcome.ending == Ending::SceneLeftMidVideo) {
        // Checked for both callers: the stock must be untouched whichever object was destroyed.
        EXPECT_EQ(stored("Grenades"), 2);
        return;  // the caller is gone: nothing more to count on it
    }
    EXPECT_EQ(caller.credits() - before, outcome.credits);

    // A later video asked for without a callback pays nothing of this one's reward.
    AdsManager::Instance()->ShowRewardedAd();
    play(1);
    ads->completeRewardedVideo();
    play(2);
    // Still measured from before the first press, so a callback left behind would show as 2
    // instead of 1, or as 1 instead of 0.
    EXPECT_EQ(caller.credits() - before, outcome.credits);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, EachEndingForEachReward,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(outcomes)), [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param) ? "Grenade_" : "Double_") +
                                                nameOf(std::get<1>(info.param).ending);
                             // GoogleTest names may hold letters, digits and underscores, so
                             // "Grenade_scene left mid-video" becomes
                             // Grenade_scene_left_mid_video. The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(RewardedVideoPayouts, ThreeVideosInARowPayEachTheirOwnCallbackOnce) {
    int paid[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        AdsManager::Instance()->ShowRewardedAd(
            RewardCallback(*ui, "video " + std::to_string(i), [&paid, i] { ++paid[i]; }));
        play(1);
        ads->completeRewardedVideo();
        play(2);
        // The running total catches a callback that is paid again: if video 0's ran once more with
        // video 1, the sum would be 3 instead of 2.
        EXPECT_EQ(paid[0] + paid[1] + paid[2], i + 1);
    }
    // The sum alone would accept 2, 1 and 0, so each counter is checked as well.
    EXPECT_EQ(paid[0], 1);
    EXPECT_EQ(paid[1], 1);
    EXPECT_EQ(paid[2], 1);
}

TEST_F(RewardedVideoPayouts, ASecondRequestWhileAVideoPlaysKeepsTheFirstReward) {
    gc->doubleRewardOnClick();
    play(1);
    ui->addgrenadeReward();  // cannot take the reward of the video on screen
    play(1);
    // The second press is dropped and not queued: one request reaches the service, and the stock
    // stays at 2 after the first video has paid.
    EXPECT_EQ(ads->requestCount("showRewardedVideo "), 1u);
    ads->completeRewardedVideo();
    play(2);
    EXPECT_EQ(hud->doubleRewards, 1);
    EXPECT_EQ(stored("Grenades"), 2);
}

TEST_F(RewardedVideoPayouts, NoVideoReadyMeansNoRequestAndNoCredit) {
    ads->setRewardedVideoAvailable(false);
    play(1);
    gc->doubleRewardOnClick();
    ui->addgrenadeReward();
    play(2);
    EXPECT_EQ(ads->requestCount("showRewardedVideo "), 0u);
    EXPECT_EQ(hud->doubleRewards, 0);
    EXPECT_EQ(stored("Grenades"), 2);
    EXPECT_TRUE(Log::contains("Reward not given: no rewarded video is ready"));
}

TEST_F(RewardedVideoPayouts, ListenersHearEveryPayoutWithItsPlacement) {
    std::vector<std::string> heard;
    AdsManager& manager = *AdsManager::Instance();
    const auto id = manager.onRewardedVideoCallBack.subscribe(
        [&heard](const AdPlacement& p) { heard.push_back(p.name + " " + std::to_string(p.rewardAmount)); });
    manager.ShowRewardedAd();
    play(1);
    ads->completeRewardedVideo();
    play(2);
    // With the listener gone and no callback passed, the second video has no one to pay, so heard
    // must still hold a single entry.
    manager.onRewardedVideoCallBack.unsubscribe(id);
    manager.ShowRewardedAd();
    play(1);
    ads->completeRewardedVideo();
    play(2);
    EXPECT_EQ(heard, std::vector<std::string>{"DefaultRewardedVideo 1"});
    EXPECT_TRUE(Log::contains("Reward not given")) << "the second payout found nobody to pay";
}

}  // namespace
}  // namespace aegis::game::testing
