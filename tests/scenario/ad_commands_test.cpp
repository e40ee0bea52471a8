// The driver's answers for the scripted ad service, against the real game.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/scenario/driver_fixture.h"

namespace aegis::app {
namespace {

using AdCommands = testing::BootedGame;

// One script is played in a single run, so each line builds on those before it. An ad's fill is
// set before the call that shows it, and a frame runs between that call and the line that answers
// it or looks for its outcome.
TEST_F(AdCommands, AnswerForTheServiceAndAreHeardAtOnce) {
    const auto result = play(
        "frames 2\n"
        "ad-fill rewarded yes\n"
        "expect-log \"Ads: rewarded video availability changed: true\"\n"
        "call /AdsManager AdsManager.ShowRewardedAd\n"
        "frames 1\n"
        "ad-finish rewarded complete\n"
        "expect-log \"Ads: rewarded video rewarded: DefaultRewardedVideo (1 Reward)\"\n"
        "ad-fill interstitial yes\n"
        "call /AdsManager AdsManager.ShowInterstitial true\n"
        "frames 1\n"
        "ad-close\n"
        "expect-log \"Ads: interstitial closed\"\n"
        "ad-fill banner no\n"
        "call /AdsManager AdsManager.LoadTopBanner\n"
        "frames 1\n"
        "expect-log \"Ads: banner load failed\"\n");
    EXPECT_EQ(result.exitStatus, 0) << result.message;
}

// Status 1 marks a well-formed command whose expectation did not hold, against status 2 for a line
// that cannot be read. The whole message is compared, script name and line number included.
TEST_F(AdCommands, NothingOnScreenIsAFailedExpectation) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"ad-finish rewarded skipped\n", "test.aegis:1: expected a rewarded video on screen, got no ad on screen"},
        {"ad-close\n", "test.aegis:1: expected an ad on screen, got none"},
    };
    for (const Case& c : cases) {
        const auto result = play(c.script);
        EXPECT_EQ(result.exitStatus, 1) << c.script;
        EXPECT_EQ(result.message, c.message);
    }
}

// The scripts cover an unknown kind or outcome, a missing value and an extra word. An interstitial
// is refused by ad-finish; ad-close ends it.
TEST_F(AdCommands, MalformedLinesStopWithStatusTwo) {
    for (const char* script : {"ad-fill video yes\n", "ad-fill rewarded maybe\n", "ad-fill rewarded\n",
                               "ad-finish interstitial complete\n", "ad-finish rewarded watched\n", "ad-close now\n"}) {
        const auto result = play(script);
        EXPECT_EQ(result.exitStatus, 2) << script << " gave: " << result.message;
        EXPECT_NE(result.message.find("usage: ad-"), std::string::npos) << result.message;
    }
}

}  // namespace
}  // namespace aegis::app
