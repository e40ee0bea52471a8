// The scripted driver against the real game and content, on a store kept in memory.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/scenario/driver_fixture.h"
#include "engine/core/log.h"

namespace aegis::app {
namespace {

using ScriptDriverTest = testing::BootedGame;

// The fixture marks the intro as seen and stores nothing else, so the values checked here were put
// there by the start itself. `absent` without quotes asks that the key does not exist.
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
    // The blank line and the comment count too, which puts the failing line at 4. Its message
    // gives the wanted value, the stored one and the stored type.
    const auto result = play("frames 2\n\n# the balance\nexpect-pref Dollars 10\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.message, "test.aegis:4: expected \"Dollars\" = 10, got 1800 (int)");
}

TEST_F(ScriptDriverTest, MalformedLinesStopWithStatusTwo) {
    struct Case {
        const char* script;
        const char* messageStart;
    };
    // Most rows have one line, but the `call` row puts a good line first to show that the number
    // in the message follows the line that failed. The two upper limits agree at 60 frames a
    // second: 3600 s × 60 = 216000 frames.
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
        // Counts and durations past what a script can mean: refused before anything runs, rather
        // than overflowing a conversion or running for ever.
        {"frames 1e300\n", "test.aegis:1: frames takes a whole number from 0 to 216000, got '1e300'"},
        {"frames 1e15\n", "test.aegis:1: frames takes a whole number from 0 to 216000"},
        {"frames -1\n", "test.aegis:1: frames takes a whole number from 0 to 216000"},
        {"wait 1e18\n", "test.aegis:1: wait takes seconds from 0 to 3600, got '1e18'"},
        {"wait 1e300\n", "test.aegis:1: wait takes seconds from 0 to 3600"},
        {"wait -0.5\n", "test.aegis:1: wait takes seconds from 0 to 3600"},
        {"drag 0 0 10 10 1e300\n", "test.aegis:1: drag takes seconds from 0 to 3600"},
        {"drag 1e300 0 10 10 1\n", "test.aegis:1: drag takes screen pixels from -100000 to 100000"},
        {"set-pref float Sensitivity 1e300\n", "test.aegis:1: not a float: '1e300'"},
        {"set-pref int Dollars 1e300\n", "test.aegis:1: not a whole number"},
    };
    // One session serves all rows, so this also shows that the driver can go on with a new script
    // after refusing one.
    for (const auto& c : cases) {
        const auto result = play(c.script);
        EXPECT_EQ(result.exitStatus, 2) << c.script;
        // Compares the start of the message alone, so rows may leave out the tail that quotes the
        // offending value.
        EXPECT_EQ(result.message.rfind(c.messageStart, 0), 0u) << c.script << " gave: " << result.message;
    }
}

TEST_F(ScriptDriverTest, PreferencesAreWrittenAndComparedInTheirStoredType) {
    // Names with a space, such as "Level 4", need quotes to stay one argument. The key is removed
    // at the end, and `absent` then has to hold for a key that did exist.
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
    // Here the types agree and the texts differ, so this is a failed expectation with status 1,
    // not a malformed line.
    const auto mismatch = play("set-pref string isManualShoot NO\nexpect-pref isManualShoot YES\n");
    EXPECT_EQ(mismatch.exitStatus, 1);
}

TEST_F(ScriptDriverTest, AStoredValueOfAnotherTypeDoesNotPass) {
    struct Case {
        const char* script;
        int exitStatus;
    };
    // A quoted value asks for text and a bare one for a number. A stored int also refuses 1800.0,
    // while a stored float accepts 2 as well as 2.0. Each script writes its value before
    // comparing, so the rows do not depend on what an earlier one stored.
    const Case cases[] = {
        {"set-pref string Dollars 1800\nexpect-pref Dollars 1800\n", 1},
        {"set-pref string Dollars 1800\nexpect-pref Dollars \"1800\"\n", 0},
        {"set-pref int Dollars 1800\nexpect-pref Dollars \"1800\"\n", 1},
        {"set-pref int Dollars 1800\nexpect-pref Dollars 1800.0\n", 1},
        {"set-pref float Sensitivity 2\nexpect-pref Sensitivity 2\n", 0},
        {"set-pref float Sensitivity 2\nexpect-pref Sensitivity 2.0\n", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(play(c.script).exitStatus, c.exitStatus) << c.script;
}

TEST_F(ScriptDriverTest, ObjectsAreShownHiddenAndFoundWhereTheyStand) {
    ASSERT_EQ(play("load GamePlay\n").exitStatus, 0);
    GameObject* player = session->engine().world().findByPath("/Mission/Player");
    ASSERT_NE(player, nullptr);
    // The player is placed by hand, and no row below uses `wait` or `frames`, so the rows can
    // compare with exact numbers.
    player->setPosition({1.0f, 2.0f, 3.0f});
    player->setEulerAngles({0.0f, 90.0f, 0.0f});
    struct Case {
        const char* script;
        int exitStatus;
    };
    // The last number of a position or rotation row is the tolerance: 3.5 against 3 is off by 0.5
    // and fails at 0.1, and 80 against 90 degrees is off by 10 and fails at 5. Switching an object
    // off does not make it absent. The row after that switches the player on again.
    const Case cases[] = {
        {"expect-position /Mission/Player 1 2 3 0.01\n", 0},
        {"expect-position /Mission/Player 1 2 3.5 0.1\n", 1},
        {"expect-rotation /Mission/Player 0 90 0 0.5\n", 0},
        {"expect-rotation /Mission/Player 0 -270 0 0.5\n", 0},  // the same turn spelled another way
        {"expect-rotation /Mission/Player 0 80 0 5\n", 1},
        {"expect-position /Mission/Player 1 2 three 0.1\n", 2},
        {"expect-absent /Mission/NoSuchThing\n", 0},
        {"expect-absent /Mission/Player\n", 1},
        {"set-active /Mission/Player false\nexpect-active /Mission/Player false\nexpect-absent /Mission/Player\n", 1},
        {"set-active /Mission/Player true\nexpect-active /Mission/Player true\n", 0},
        {"set-active /Mission/Player maybe\n", 2},
        {"expect-no-log \"a line nobody writes\"\n", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(play(c.script).exitStatus, c.exitStatus) << c.script;
    // Written straight to the log to show that `expect-no-log` can fail, and that part of a line
    // is enough for a match.
    Log::line("the driver sees this line");
    EXPECT_EQ(play("expect-no-log \"the driver sees\"\n").exitStatus, 1);
}

TEST_F(ScriptDriverTest, WaitAdvancesWholeFixedFrames) {
    // The difference is taken because booting may already have run frames. Two seconds at 60
    // frames a second make 120, with none lost or added by rounding.
    const auto before = session->engine().clock().frameCount();
    ASSERT_EQ(play("wait 2\n").exitStatus, 0);
    EXPECT_EQ(session->engine().clock().frameCount() - before, 120);
}

}  // namespace
}  // namespace aegis::app
