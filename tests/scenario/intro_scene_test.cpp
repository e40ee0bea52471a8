// The intro as a first start plays it, with the shipped scene: what runs when, and every way out of it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/intro/cam4_controller.h"
#include "game/intro/fade_in_controller.h"
#include "tests/scenario/driver_fixture.h"

namespace aegis::app {
namespace {

using testing::playScript;

// A first start: a fresh store, booted into the start-up scene, which opens the intro.
class IntroScene : public testing::BootedGame {
protected:
    // Keeps SetUp from writing the "Animation" setting before boot, so the start-up scene finds no
    // mark of an intro already seen and opens the intro.
    bool firstStart() const override { return true; }
    World& world() { return session->engine().world(); }
};

// Watches the intro frame by frame and notes each thing its shots' events do, with the time it shows.
class IntroWatcher {
public:
    explicit IntroWatcher(GameSession& session) : session_(session) {}

    // Samples the scene once and compares it with the sample before, so it has to be called for
    // each frame: something that goes on and off again between two calls leaves no trace. The time
    // noted is the engine clock's at the moment of the sample.
    void watchFrame() {
        Engine& engine = session_.engine();
        World& world = engine.world();
        const double t = engine.clock().time();
        // From here on the intro's objects are of no interest, and this branch is taken on each
        // remaining frame. That is why it uses note(), which keeps the first time, instead of
        // adding an entry per frame.
        if (engine.scenes().activeSceneName() == "AgentIntro") {
            note("briefing loads", t);
            return;
        }
        // Shots and guards that cannot be found are passed over quietly. A missing one shows up
        // later as an expected name with no times.
        for (int n = 1; n <= 5; ++n) {
            const std::string name = "Shot" + std::to_string(n);
            GameObject* shot = world.findByPath("/Shots/" + name);
            if (!shot) continue;
            flag(name + " shown", shot->activeSelf(), t);
            if (const auto* source = shot->getComponent<AudioSource>()) count(name + " sound", source->playCount(), t);
            if (const auto* cam4 = shot->getComponent<game::Cam4_Controller>())
                flag("agent slides", cam4->sliding(), t);
        }
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "Guard" + std::to_string(n);
            if (GameObject* guard = world.findByPath("/Shots/Shot1/" + name))
                flag(name + " shown", guard->activeSelf(), t);
        }
        // The agent stands under /Shots/Shot4 until it jumps and directly under /Shots afterwards,
        // so the mere existence of this path marks the jump.
        if (world.findByPath("/Shots/Agent")) note("agent jumps", t);
        if (GameObject* fader = world.findByPath("/Fader/Black")) {
            flag("fade to black", fader->getComponent<game::Fade_InController>()->enabled(), t);
            const float alpha = fader->getComponent<Image>()->color.a;
            // A fade from black is read from the picture itself: alpha lower than in the last
            // sample. Going from 1.0 to 0.98 turns the flag on, and a steady or rising alpha turns
            // it off, so the next fall is noted as a new fade.
            flag("fade from black", alpha < lastAlpha_, t);
            lastAlpha_ = alpha;
        }
    }

    // Times of each thing, in the order they came.
    std::map<std::string, std::vector<double>> seen;

private:
    void note(const std::string& what, double t) {
        if (seen[what].empty()) seen[what].push_back(t);
    }
    // A flag noted each time it goes on.
    void flag(const std::string& what, bool on, double t) {
        // A name not met before starts as false in the map, so a flag that is already on in the
        // first sample counts as going on then. This is how "Shot1 shown" gets its time of 0.0.
        if (on && !was_[what]) seen[what].push_back(t);
        was_[what] = on;
    }
    void count(const std::string& what, int total, double t) {
        // Adds one time per play since the last sample: a total going from 2 to 4 within a frame
        // adds the same time twice. A total that falls adds nothing and becomes the new base.
        for (int i = counts_[what]; i < total; ++i) seen[what].push_back(t);
        counts_[what] = total;
    }

    GameSession& session_;
    std::map<std::string, bool> was_;
    std::map<std::string, int> counts_;
    // Starts at full black, so a fade already under way in the first sample is noted at once, as
    // the expected time of 0.0 needs.
    float lastAlpha_ = 1.0f;
};

TEST_F(IntroScene, ItsShotsRunTheirEventsAtTheirMomentsIntoTheAgentsOrders) {
    // One frame takes the game from the start-up scene into the intro. Without it the watcher
    // would begin before the shots exist.
    ASSERT_EQ(playScript(*session, "frames 1\nexpect-scene Intro\n").exitStatus, 0);
    IntroWatcher watcher(*session);
    // 1920 frames of 1/60 s make 32 seconds, one more than the last expected moment at 31.0, which
    // leaves room to catch late or surplus events.
    for (int frame = 0; frame < 60 * 32; ++frame) {
        watcher.watchFrame();
        session->engine().frame(1.0f / 60.0f);
    }
    // The loop samples before it runs a frame, so the state left by the last frame needs this
    // extra look.
    watcher.watchFrame();

    // Seconds from the start of the intro: the shots begin at 0, 6.9, 12.8, 18.2 and 25.1.
    const std::map<std::string, std::vector<double>> expected = {
        {"Shot1 shown", {0.0}},
        {"fade from black", {0.0, 6.9, 12.8, 18.2}},
        {"Shot1 sound", {0.3}},
        {"Guard1 shown", {1.6}},
        {"Guard2 shown", {2.4}},
        {"Guard3 shown", {3.2}},
        {"fade to black", {5.5, 11.4, 16.8, 29.3}},
        {"Shot2 shown", {6.9}},
        {"Shot2 sound", {8.3}},
        {"Shot3 shown", {12.8}},
        {"Shot3 sound", {13.4, 14.4, 15.4, 16.4}},
        {"Shot4 shown", {18.2}},
        {"Shot4 sound", {18.4, 20.2}},
        {"agent slides", {20.2}},
        {"agent jumps", {22.8}},
        {"Shot5 shown", {25.1}},
        {"Shot5 sound", {25.4}},
        {"briefing loads", {31.0}},
    };
    // The table of all noted times is built before the checks, because looking up a missing name
    // in `seen` below adds an empty entry that would clutter it.
    std::ostringstream table;
    for (const auto& [what, times] : watcher.seen) {
        table << what << ":";
        for (const double t : times) table << " " << t;
        table << "\n";
    }
    for (const auto& [what, times] : expected) {
        SCOPED_TRACE(what);
        const auto& got = watcher.seen[what];
        // Has to be fatal: the loop below indexes `got` by the expected count, and a name never
        // seen has an empty list here.
        ASSERT_EQ(got.size(), times.size()) << table.str();
        // Each hand-over may start the next shot a frame or two late; the lateness must not add up.
        for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(got[i], times[i], 0.1) << table.str();
    }
    // By now each expected name is in `seen`, so a larger size means the watcher noted something
    // that the table of expectations does not list.
    EXPECT_EQ(watcher.seen.size(), expected.size()) << "nothing else happens\n" << table.str();
}

TEST_F(IntroScene, TheAgentLandsOnTheGroundInItsJumpAndStaysForTheLastShot) {
    // 22.5 s falls between the end of the slide and the jump at 22.8, so the agent is still found
    // under Shot4.
    ASSERT_EQ(playScript(*session, "frames 1\nwait 22.5\n").exitStatus, 0);
    GameObject* agent = world().findByPath("/Shots/Shot4/Agent");
    ASSERT_NE(agent, nullptr);
    EXPECT_NEAR(agent->position().y, 3.0f, 0.05f) << "slid 3 m down the rope from 6 m";
    // Brings the intro to about 25.7 s, past the change to the fifth shot at 25.1.
    ASSERT_EQ(playScript(*session, "wait 3.2\nexpect-active /Shots/Shot5 true\nexpect-active /Shots/Shot4 false\n")
                  .exitStatus,
              0);
    // Looked up again by its new path. Having left Shot4, the agent stays active in the hierarchy
    // although that shot is now switched off.
    agent = world().findByPath("/Shots/Agent");
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->activeInHierarchy());
    EXPECT_EQ(agent->getComponent<Animator>()->currentState(0).name, "Jump");
    const GameObject* foot = agent->find("Hips/LeftUpperLeg/LeftLowerLeg/Foot");
    ASSERT_NE(foot, nullptr);
    // The tolerance accepts a foot between 10 cm below and 20 cm above the ground.
    EXPECT_NEAR(foot->position().y, 0.05f, 0.15f) << "standing on the quay";
}

TEST_F(IntroScene, OnePressOrKeyLeavesItAndALaterStartSkipsIt) {
    struct Case {
        const char* what;
        const char* script;
        const char* scene;
    };
    // The rows cover keys that skip, one that does not, the button, the full run of 31 s followed
    // by the orders, and a second pass through Startup in the same session, which must find the
    // intro marked as seen.
    const Case cases[] = {
        {"Escape in the first shot", "frames 30\nkey Escape\nframes 2\n", "MainMenu"},
        {"Space over the bomb", "wait 14\nkey Space\nframes 2\n", "MainMenu"},
        {"Return as the agent jumps", "wait 23\nkey Return\nframes 2\n", "MainMenu"},
        {"a tap on SKIP", "frames 30\npress /SkipCanvas/SkipButton\nframes 2\n", "MainMenu"},
        {"another key does not skip", "frames 30\nkey A\nframes 2\n", "Intro"},
        {"watched to the end it shows the orders", "wait 31.5\n", "AgentIntro"},
        {"whose START opens the menu", "wait 31.5\npress /Canvas/Briefing/StartButton\nframes 2\n", "MainMenu"},
        {"as does Return on them", "wait 31.5\nkey Return\nframes 2\n", "MainMenu"},
        {"a later start opens the menu", "frames 2\nload Startup\nframes 2\n", "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds a fresh session with an empty store for each row. Without it, a row would start
        // wherever the last one ended, with the intro perhaps already marked as seen.
        SetUp();
        // The expected scene becomes the script's last line, so a failing step and a wrong final
        // scene both end in a status other than 0.
        const auto result = playScript(*session, std::string(c.script) + "expect-scene " + c.scene + "\n");
        EXPECT_EQ(result.exitStatus, 0) << result.message;
    }
}

}  // namespace
}  // namespace aegis::app
