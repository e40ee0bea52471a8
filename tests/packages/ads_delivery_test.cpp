// When and how listeners hear the ad service: only from the engine's frame, in order, never from
// inside the call that caused the event.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/packages/ads/ad_event_recorder.h"
#include "engine/packages/ads/scripted_ad_service.h"

namespace aegis {
namespace {

using Heard = std::vector<std::string>;

class AdDeliveryTest : public ::testing::Test {
protected:
    AdDeliveryTest() {
        Log::setEcho(false);
        Log::clear();
    }
    void frame() { engine.frame(1.0f / 60.0f); }

    Engine engine;
    // The engine must be declared first, as it takes the service over here. The recorder comes
    // last, so it is destroyed while the service it listens to still exists.
    ScriptedAdService& ads = installAdService(engine, std::make_unique<ScriptedAdService>());
    AdEventRecorder recorder{ads};
};

TEST_F(AdDeliveryTest, EventsArriveAtTheNextFrameNotInsideTheCall) {
    EXPECT_EQ(engine.service<AdService>(), &ads);
    ads.setRewardedVideoAvailable(true);
    ads.showRewardedVideo("");
    EXPECT_EQ(recorder.heard(), Heard{});
    // One event from the availability change and two from the show, all waiting for the next
    // frame.
    EXPECT_EQ(ads.queuedEvents(), 3u);

    frame();
    // take() also empties the record, so the check after the second frame would catch an event
    // delivered twice.
    EXPECT_EQ(recorder.take(),
              (Heard{"rewarded video availability changed: true", "rewarded video opened", "rewarded video started"}));
    frame();
    EXPECT_EQ(recorder.heard(), Heard{});
}

TEST_F(AdDeliveryTest, WhatAListenerAsksForIsAnsweredAtTheFollowingFrame) {
    int showsAsked = 0;
    ads.events().interstitial.ready.subscribe([&] {
        ++showsAsked;
        // This runs in the middle of a delivery. The events it causes join the queue for the next
        // frame, so the first frame brings "interstitial ready" alone.
        ads.showInterstitial();
    });
    ads.setInterstitialReady(true);

    frame();
    EXPECT_EQ(showsAsked, 1);
    EXPECT_EQ(recorder.take(), Heard{"interstitial ready"});
    frame();
    EXPECT_EQ(recorder.take(), (Heard{"interstitial opened", "interstitial show succeeded"}));
}

TEST_F(AdDeliveryTest, UnsubscribedListenersAreNotCalledEvenMidDelivery) {
    std::vector<std::string> calls;
    AdEvent<>& closed = ads.events().interstitial.closed;
    // Declared ahead of the first listener, which captures it by reference: the real id is
    // assigned only after that lambda has been made.
    AdListenerId second = 0;
    const AdListenerId first = closed.subscribe([&] {
        calls.push_back("first");
        closed.unsubscribe(second);  // the second would be next in this very delivery
    });
    second = closed.subscribe([&] { calls.push_back("second"); });
    const AdListenerId third = closed.subscribe([&] { calls.push_back("third"); });
    closed.unsubscribe(third);

    ads.setInterstitialReady(true);
    ads.showInterstitial();
    ads.closeInterstitial();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    // With all three gone, a second round through the same events must leave the count of calls at
    // one.
    closed.unsubscribe(first);
    ads.setInterstitialReady(true);
    ads.showInterstitial();
    ads.closeInterstitial();
    frame();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(closed.listenerCount(), 1u);  // the recorder's
}

TEST_F(AdDeliveryTest, AdapterDebuggingLogsEveryDeliveredEvent) {
    // The first failure is delivered with debugging off and must leave no line, so the line found
    // later can only come from the second one.
    ads.failInterstitialLoad();
    frame();
    EXPECT_FALSE(Log::contains("Ads: interstitial load failed"));

    ads.setAdaptersDebug(true);
    ads.failInterstitialLoad();
    ads.setRewardedVideoAvailable(true);
    EXPECT_FALSE(Log::contains("Ads: interstitial load failed"));  // logged as delivered, not as queued
    frame();
    EXPECT_TRUE(Log::contains("Ads: interstitial load failed: No interstitial to show (scripted)"));
    EXPECT_TRUE(Log::contains("Ads: rewarded video availability changed: true"));
}

TEST(AdInstallTest, ARemovedServiceIsNoLongerCalledByTheFrame) {
    Engine engine;
    // Leaves an event queued on purpose, so a frame handler that outlived the service would have
    // something to deliver. The returned reference is not kept, because the service is gone after
    // the removal.
    installAdService(engine, std::make_unique<ScriptedAdService>()).setRewardedVideoAvailable(true);
    engine.remove<AdService>();
    engine.frame(1.0f / 60.0f);  // a handler left behind would deliver from a freed service
    EXPECT_EQ(engine.service<AdService>(), nullptr);
}

}  // namespace
}  // namespace aegis
