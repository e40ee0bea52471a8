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
