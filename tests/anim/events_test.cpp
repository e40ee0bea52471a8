#include <optional>

#include "engine/anim/animation_detail.h"
#include "engine/core/log.h"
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

TEST_F(Events, AFigureFarFromTheViewerStepsLessOftenYetCallsEachEventOnce) {
    struct Case {
        const char* what;
        float distance;  // metres from the viewpoint
        int stride;      // frames between its steps
    };
    const Case cases[] = {{"near", 10.0f, 1}, {"at a distance", 20.0f, 2}, {"far away", 50.0f, 4}};
    AnimationDetail& detail = installAnimationDetail(engine);
    float distance = 0.0f;
    detail.setViewpoint([&distance] { return std::optional<glm::vec3>(glm::vec3(distance, 0.0f, 0.0f)); });
    constexpr int frames = 150;  // 2.5 s of 1/60 s
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        distance = c.distance;
        Animator& animator = figure("events");
        Tally& tally = figure_->addComponent<Tally>();
        int steps = 0;
        float played = animator.currentState().normalizedTime;
        for (int f = 0; f < frames; ++f) {
            engine.frame(1.0f / 60.0f);
            const float now = animator.currentState().normalizedTime;
            steps += now != played ? 1 : 0;
            played = now;
        }
        EXPECT_NEAR(steps, frames / c.stride, 2) << "its first frame poses it whatever its turn";
        EXPECT_NEAR(played, 2.5f, 3.0f / 60.0f) << "the frames between its steps are played, not lost";
        EXPECT_EQ(tally.notes, (std::vector<std::string>{"step", "plant", "turn", "step", "plant", "turn", "step"}));
        engine.world().destroy(*figure_);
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
