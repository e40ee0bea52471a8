// The automatic player against the real game: the same seed plays a mission the same way, handing
// over lets go of every device at once, and the command line asks for it plainly.
#include <gtest/gtest.h>

#include "app/autoplay/auto_player.h"
#include "app/autoplay/play_mission.h"
#include "app/options.h"
#include "engine/core/game_object.h"
#include "engine/platform/window/look_input.h"
#include "tests/scenario/driver_fixture.h"

namespace aegis::app {
namespace {

using AutoplayMission = testing::BootedGame;

// The level is stored before the scene is loaded, so the choice is already in place when GamePlay
// starts up. The result is empty if the scene does not load, which is why callers assert it before
// reading any figures.
std::optional<autoplay::MissionFigures> playLevel(GameSession& session, int levelIndex, std::uint32_t seed) {
    session.store().setInt("SelectedLevel", levelIndex);
    if (!session.engine().scenes().loadSceneNow("GamePlay")) return std::nullopt;
    autoplay::AutoPlayerSettings settings;
    settings.seed = seed;
    // The callback lets the mission loop step the session one frame at a time. The last argument
    // comes to 18,000, which is 300 seconds at the 60 frames a second this file counts with.
    return autoplay::playMissionToEnd(
        session.engine(), settings, [&] { session.runFrames(1); }, 60L * 300);
}

TEST_F(AutoplayMission, TheSameSeedPlaysTheSameMission) {
    const auto first = playLevel(*session, 1, 5);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->won) << first->summary();
    EXPECT_EQ(first->kills, 4);
    ASSERT_TRUE(first->reward);
    EXPECT_GT(*first->reward, 0);

    // The repeat gets a session of its own, so nothing the first mission stored or changed there
    // can reach it. The intro is skipped before boot.
    auto again = std::make_unique<GameSession>(testing::shippedContentConfig());
    testing::skipTheFirstStartIntro(*again);
    const Status booted = again->boot();
    ASSERT_TRUE(booted) << booted.error();
    const auto second = playLevel(*again, 1, 5);
    ASSERT_TRUE(second);
    // Comparing the summaries checks every figure they print, not just the win and the kills.
    EXPECT_EQ(second->summary(), first->summary());
}

TEST_F(AutoplayMission, HandingOverLetsGoOfEveryDeviceAtOnce) {
    session->store().setInt("SelectedLevel", 2);
    ASSERT_TRUE(session->engine().scenes().loadSceneNow("GamePlay"));
    LookInput& look = *session->engine().service<LookInput>();
    // Nothing here steps the player by hand: once built on the engine, it acts while the session
    // runs its frames.
    autoplay::AutoPlayer player(session->engine(), autoplay::AutoPlayerSettings{});
    // The sentry at the gap is in sight from the start: the automatic player opens fire on him.
    int frames = 0;
    while (!look.isHeld(LookButton::Fire) && frames < 60 * 20) session->runFrames(1), ++frames;
    // The loop ends either on a held trigger or after 1,200 frames, and this check tells the two
    // apart. Without a shot, the release below would prove nothing.
    ASSERT_TRUE(look.isHeld(LookButton::Fire)) << "no shot within 20 s";

    player.stop();
    EXPECT_TRUE(player.stopped());
    session->runFrames(1);
    EXPECT_FALSE(look.isHeld(LookButton::Fire));
    EXPECT_EQ(look.move(), glm::vec2(0.0f));
    // Nothing is fed any more: the view stays where the person got it.
    const GameObject* body = session->engine().world().findByPath("/Mission/Player");
    ASSERT_NE(body, nullptr);
    // The direction is kept by value, so it stays as it was while the body may turn during the
    // next 30 frames.
    const glm::vec3 facing = body->forward();
    session->runFrames(30);
    EXPECT_EQ(look.lookDelta(), glm::vec2(0.0f));
    // For unit vectors, a dot product of 0.9999 is an angle of about 0.8 degrees, so the view may
    // drift by less than that.
    EXPECT_GT(glm::dot(body->forward(), facing), 0.9999f);
}

TEST(AutoplayCommandLine, MissionsAndTheDemoAreAskedForPlainly) {
    const auto mission = parseOptions({"--autoplay", "4"});
    ASSERT_EQ(mission.error(), "");
    EXPECT_EQ(mission.value().autoplayLevel, 4);
    EXPECT_TRUE(mission.value().headless) << "one mission alone plays headless";
    const auto drawn = parseOptions({"--offscreen", "--autoplay", "1"});
    EXPECT_FALSE(drawn.value().headless);
    const auto demo = parseOptions({"--demo"});
    ASSERT_EQ(demo.error(), "");
    EXPECT_TRUE(demo.value().demo);
    EXPECT_FALSE(demo.value().headless) << "the demo plays in the window";

    struct Case {
        std::vector<std::string> arguments;
        const char* errorStart;
    };
    // Mission numbers start at 1: "0" is refused like a word, while "1" is accepted above.
    const Case refused[] = {
        {{"--autoplay"}, "option --autoplay needs a value"},
        {{"--autoplay", "0"}, "--autoplay takes a mission number"},
        {{"--autoplay", "two"}, "--autoplay takes a mission number"},
        {{"--autoplay", "1", "--demo"}, "--script, --autoplay and --demo cannot go together"},
        {{"--demo", "--script", "a.aegis"}, "--script, --autoplay and --demo cannot go together"},
        {{"--demo", "--window"}, "--demo plays in the window already"},
    };
    for (const Case& c : refused) {
        const auto parsed = parseOptions(c.arguments);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A command line that was wrongly accepted has an empty error, gives npos and
        // fails here.
        EXPECT_EQ(parsed.error().rfind(c.errorStart, 0), 0u) << parsed.error();
    }
}

}  // namespace
}  // namespace aegis::app
