// The command line of windowed, offscreen and screenshot runs.
#include <gtest/gtest.h>

#include "app/options.h"

namespace aegis::app {
namespace {

// Each result's error text is checked first, and fatally, because value() is meaningful only after
// a parse that succeeded.
TEST(ScreenshotCommandLine, WindowOptionsAreRead) {
    const auto defaults = parseOptions({});
    ASSERT_EQ(defaults.error(), "");
    EXPECT_FALSE(defaults.value().headless) << "no options opens the window";
    EXPECT_FALSE(defaults.value().offscreen);
    EXPECT_TRUE(defaults.value().vsync);
    EXPECT_FALSE(defaults.value().fpsCap.has_value());
    EXPECT_FALSE(defaults.value().developerKeys);
    EXPECT_EQ(defaults.value().windowWidth, 1280);
    EXPECT_EQ(defaults.value().windowHeight, 720);

    // Mixes plain switches with options that take the next argument, so a reader that consumed one
    // argument too many or too few would upset the options after it.
    const auto set = parseOptions({"--no-vsync", "--fps-cap", "144", "--dev", "--size", "800x600"});
    ASSERT_EQ(set.error(), "");
    EXPECT_FALSE(set.value().vsync);
    // Compares an optional with a number, so a cap that was never set fails here too.
    EXPECT_EQ(set.value().fpsCap, 144);
    EXPECT_TRUE(set.value().developerKeys);
    EXPECT_EQ(set.value().windowWidth, 800);
    EXPECT_EQ(set.value().windowHeight, 600);
}

// A script by itself implies headless. Asking for offscreen drawing or a window takes that back,
// and the script path is kept.
TEST(ScreenshotCommandLine, ScriptsRunHeadlessUnlessDrawnOffscreen) {
    const auto headless = parseOptions({"--script", "play.aegis"});
    ASSERT_EQ(headless.error(), "");
    EXPECT_TRUE(headless.value().headless);

    const auto offscreen = parseOptions({"--offscreen", "--script", "play.aegis"});
    ASSERT_EQ(offscreen.error(), "");
    EXPECT_TRUE(offscreen.value().offscreen);
    EXPECT_FALSE(offscreen.value().headless);
    EXPECT_EQ(offscreen.value().scriptPath, "play.aegis");

    const auto windowed = parseOptions({"--window", "--script", "play.aegis"});
    ASSERT_EQ(windowed.error(), "");
    EXPECT_FALSE(windowed.value().headless);
    EXPECT_FALSE(windowed.value().offscreen);
}

TEST(ScreenshotCommandLine, BadValuesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> arguments;
        const char* errorStart;
    };
    // Zero is refused as a cap here, although frameBudget itself takes it as no cap. The size rows
    // cover a missing half, a zero side and a surplus part.
    const Case cases[] = {
        {{"--fps-cap"}, "option --fps-cap needs a value"},
        {{"--fps-cap", "0"}, "--fps-cap takes frames a second"},
        {{"--fps-cap", "60.5"}, "--fps-cap takes frames a second"},
        {{"--fps-cap", "-30"}, "--fps-cap takes frames a second"},
        {{"--size", "800"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "0x600"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "800x"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "800x600x2"}, "--size takes WIDTHxHEIGHT"},
        {{"--offscreen", "--headless"}, "--offscreen and --headless cannot go together"},
        {{"--window", "--offscreen"}, "--window goes with neither"},
        {{"--headless", "--window"}, "--window goes with neither"},
        {{"--vsync"}, "unknown option '--vsync'"},
    };
    for (const Case& c : cases) {
        // The last argument tells the rows apart in a failure's output.
        SCOPED_TRACE(c.arguments.back());
        const auto parsed = parseOptions(c.arguments);
        // Searching backwards from position 0 finds the text at the very start or not at all.
        // Arguments that were accepted give an empty error, so they fail here as well.
        EXPECT_EQ(parsed.error().rfind(c.errorStart, 0), 0u) << parsed.error();
    }
}

}  // namespace
}  // namespace aegis::app
