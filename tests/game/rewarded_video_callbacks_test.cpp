// The payout listeners of the advertising manager: added and removed from several threads at once
// without losing any, and run from the list as it stood when the payout came.
#include "game/ads/rewarded_video_callbacks.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace aegis::game {
namespace {

TEST(RewardedVideoCallbacks, ListenersAddedFromManyThreadsAreAllKept) {
    RewardedVideoCallbacks callbacks;
    constexpr int threads = 4, perThread = 200;
    std::vector<std::vector<RewardedVideoCallbacks::Id>> ids(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&callbacks, &ids, t] {
            for (int i = 0; i < perThread; ++i) ids[t].push_back(callbacks.subscribe([](const AdPlacement&) {}));
        });
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(callbacks.run(AdPlacement{}), threads * perThread);

    // Half of them leave, again from every thread at once.
    workers.clear();
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&callbacks, &ids, t] {
            for (int i = 0; i < perThread; i += 2) callbacks.unsubscribe(ids[t][i]);
        });
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(callbacks.run(AdPlacement{}), threads * perThread / 2);
}

TEST(RewardedVideoCallbacks, AListenerThatLeavesWhileRunningDoesNotDisturbThePayout) {
    RewardedVideoCallbacks callbacks;
    int heard = 0;
    RewardedVideoCallbacks::Id first = 0;
    first = callbacks.subscribe([&](const AdPlacement&) {
        ++heard;
        callbacks.unsubscribe(first);
    });
    callbacks.subscribe([&](const AdPlacement& p) { heard += p.rewardAmount; });

    EXPECT_EQ(callbacks.run(AdPlacement{"Bonus", "Credits", 10}), 2);
    EXPECT_EQ(heard, 11);
    EXPECT_EQ(callbacks.run(AdPlacement{"Bonus", "Credits", 10}), 1);
    EXPECT_EQ(heard, 21);
}

}  // namespace
}  // namespace aegis::game
