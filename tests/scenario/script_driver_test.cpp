// The scripted driver against the real game and content, on a store kept in memory.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/scenario/driver_fixture.h"
#include "engine/core/log.h"

namespace aegis::app {
namespace {

using ScriptDriverTest = testing::BootedGame;

TEST_F(ScriptDriverTest, FirstStartReachesTheMenuWithFirstRunSettings) {
    const auto result = play(
        "frames 2\n"
        "expect-scene MainMenu\n"
        "expect-pref default 1\n"
        "expect-pref Dollars 1800\n"
        "expect-pref gold 10\n"
        "expect-pref playerName \"Your Name\"\n"
        "expect-pref isLevel5FailedOnce absent\n");
    EXPECT_EQ(result.exitStatus, 0) << result.message;
}

TEST_F(ScriptDriverTest, FailedExpectationNamesTheLineAndBothValues) {
    const auto result = play("frames 2\n\n# the balance\nexpect-pref Dollars 10\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.message, "test.aegis:4: expected \"Dollars\" = 10, got 1800 (int)");
}

TEST_F(ScriptDriverTest, MalformedLinesStopWithStatusTwo) {
    struct Case {
        const char* script;
        const char* messageStart;
    };
    const Case cases[] = {
        {"fly 3\n", "test.aegis:1: unknown command 'fly'"},
        {"wait\n", "test.aegis:1: usage: wait SECONDS"},
        {"wait soon\n", "test.aegis:1: wait takes seconds"},
        {"frames 2.5\n", "test.aegis:1: frames takes a whole number"},
        {"expect-text /X \"open\n", "test.aegis:1: unterminated quoted text"},
        {"set-pref bool Sound true\n", "test.aegis:1: set-pref takes int, float or string"},
        {"set-pref int Dollars lots\n", "test.aegis:1: not a whole number"},
        {"expect-active /Nowhere maybe\n", "test.aegis:1: expect-active takes true or false"},
        {"key NoSuchKey\n", "test.aegis:1: unknown key"},
        {"frames 1\ncall /Nowhere Nothing.run\n", "test.aegis:2: no component type named 'Nothing'"},
    };
    for (const auto& c : cases) {
        const auto result = play(c.script);
        EXPECT_EQ(result.exitStatus, 2) << c.script;
        EXPECT_EQ(result.message.rfind(c.messageStart, 0), 0u) << c.script << " gave: " << result.message;
    }
}

TEST_F(ScriptDriverTest, PreferencesAreWrittenAndComparedInTheirStoredType) {
    const auto result = play(
        "set-pref int \"Level 4\" 1\n"
        "set-pref float Sensitivity 0.25\n"
        "set-pref string isManualShoot YES\n"
        "expect-pref \"Level 4\" 1\n"
        "expect-pref Sensitivity 0.25\n"
        "expect-pref isManualShoot \"YES\"\n"
        "del-pref \"Level 4\"\n"
        "expect-pref \"Level 4\" absent\n");
    EXPECT_EQ(result.exitStatus, 0) << result.message;
    const auto mismatch = play("set-pref string isManualShoot NO\nexpect-pref isManualShoot YES\n");
    EXPECT_EQ(mismatch.exitStatus, 1);
}

TEST_F(ScriptDriverTest, WaitAdvancesWholeFixedFrames) {
    const auto before = session->engine().clock().frameCount();
    ASSERT_EQ(play("wait 2\n").exitStatus, 0);
    EXPECT_EQ(session->engine().clock().frameCount() - before, 120);
}

}  // namespace
}  // namespace aegis::app
