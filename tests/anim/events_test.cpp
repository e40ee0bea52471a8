#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_detail.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "tests/anim/anim_test_support.h"

namespace aegis::animtest {
namespace {

using Events = AnimTest;

TEST_F(Events, ALoopingClipCallsEachEventOnceEveryCyclePassedInOrder) {
    // March loops once a second, stepping at 0.25, planting at 0.75 and turning as each cycle ends;
    // Pace multiplies its speed.
    struct Case {
        const char* what;
        float pace;
        float seconds;
        float frameSeconds;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"frame by frame", 1.0f, 2.5f, 1.0f / 60.0f, {"step", "plant", "turn", "step", "plant", "turn", "step"}},
        {"one long frame", 1.0f, 1.9f, 1.9f, {"step", "plant", "turn", "step", "plant"}},
        {"at double pace", 2.0f, 0.9f, 1.0f / 60.0f, {"step", "plant", "turn", "step", "plant"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animator& animator = figure("events");
        Tally& tally = figure_->addComponent<Tally>();
        animator.setFloat("Pace", c.pace);
        run(c.seconds, c.frameSeconds);
        EXPECT_EQ(tally.notes, c.notes);
        EXPECT_FLOAT_EQ(animator.playbackSpeed(), c.pace);
        engine.world().destroy(*figure_);
    }
}

TEST_F(Events, AFigureFarFromTheViewerIsPosedLessOftenYetCallsEachEventOnceOnItsFrame) {
    // What one figure did, frame by frame: the notes its events handed over, with the frame they came
    // on, and the leg's rotation after each frame (March swings the leg to 30 and back each second).
    struct Played {
        std::vector<std::pair<int, std::string>> notes;
        std::vector<glm::quat> leg;
        int posedFrames = 0;
        int movedFrames = 0;  // frames its state's time moved on
    };
    AnimationDetail& detail = installAnimationDetail(engine);
    float distance = 0.0f;
    detail.setViewpoint([&distance] { return std::optional<glm::vec3>(glm::vec3(distance, 0.0f, 0.0f)); });
    constexpr int frames = 150;  // 2.5 s of 1/60 s
    const auto play = [&](float metres) {
        distance = metres;
        Played played;
        Animator& animator = figure("events");
        Tally& tally = figure_->addComponent<Tally>();
        float time = animator.currentState().normalizedTime;
        for (int f = 0; f < frames; ++f) {
            const glm::quat legBefore = bone("Leg").localRotation();
            const std::size_t notesBefore = tally.notes.size();
            engine.frame(1.0f / 60.0f);
            for (std::size_t n = notesBefore; n < tally.notes.size(); ++n) played.notes.emplace_back(f, tally.notes[n]);
            played.leg.push_back(bone("Leg").localRotation());
            played.posedFrames += played.leg.back() != legBefore ? 1 : 0;
            played.movedFrames += animator.currentState().normalizedTime != time ? 1 : 0;
            time = animator.currentState().normalizedTime;
        }
        engine.world().destroy(*figure_);
        return played;
    };
    const Played near = play(10.0f);
    ASSERT_EQ(near.notes.size(), 7u);
    EXPECT_NEAR(near.posedFrames, frames, 2);

    struct Case {
        const char* what;
        float distance;  // metres from the viewpoint
        int stride;      // frames between its poses
    };
    const Case cases[] = {{"at a distance", 20.0f, 2}, {"far away", 50.0f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played far = play(c.distance);
        EXPECT_NEAR(far.posedFrames, frames / c.stride, 2) << "its first frame poses it whatever its turn";
        EXPECT_EQ(far.movedFrames, frames) << "its state moves on every frame";
        // Each event once, on the very frame the near figure had it, in the same order.
        EXPECT_EQ(far.notes, near.notes);
        // Whenever it is posed, the pose shows all the time played, as the near figure's does.
        for (int f = 1; f < frames; ++f) {
            if (far.leg[f] != far.leg[f - 1]) {
                EXPECT_LT(math::angle(far.leg[f], near.leg[f]), 1e-3f) << "frame " << f;
            }
        }
    }
}

TEST_F(Events, AClipThatPlaysOnceCallsItsEventsOnceAndLogsTheOnesItCannotCall) {
    Animator& animator = figure("events");
    Tally& tally = figure_->addComponent<Tally>();
    animator.play("Salute");
    run(3.0f);
    EXPECT_EQ(tally.notes, std::vector<std::string>{"salute"});
    EXPECT_EQ(logLinesWith("animation event Missing.note: no such component type"), 1u);
}

TEST_F(Events, AnEventWithoutItsComponentOnTheObjectIsLoggedOnce) {
    figure("events");
    engine.world().createObject("Bystander").addComponent<Tally>();  // not on the animated object
    run(2.0f);
    EXPECT_EQ(logLinesWith("animation event Tally.note: the object has no Tally"), 1u);
    EXPECT_TRUE(engine.world().find("Bystander")->getComponent<Tally>()->notes.empty());
}

}  // namespace
}  // namespace aegis::animtest
