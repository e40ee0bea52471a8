#include <functional>

#include "engine/core/log.h"
#include "tests/anim/anim_test_support.h"

namespace aegis::animtest {
namespace {

using StateMachine = AnimTest;

struct ConditionCase {
    const char* what;
    std::function<void(Animator&)> enter;
    std::function<void(Animator&)> leave;
    const char* state;
    float blend;
    float legPitch;  // the pose of the state entered; Idle holds the leg at 0
};

TEST_F(StateMachine, ConditionsOnFloatsAndBoolsCrossFadeIntoTheirStateAndBack) {
    const ConditionCase cases[] = {
        {"Speed above 0.1", [](Animator& a) { a.setFloat("Speed", 2.0f); },
         [](Animator& a) { a.setFloat("Speed", 0.0f); }, "Move", 0.2f, 40.0f},
        {"isCrouch true", [](Animator& a) { a.setBool("isCrouch", true); },
         [](Animator& a) { a.setBool("isCrouch", false); }, "Crouch", 0.5f, 80.0f},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Animator& animator = figure("locomotion");
        run(0.1f);
        EXPECT_EQ(animator.currentState().name, "Idle");

        c.enter(animator);
        run(c.blend / 2.0f);
        EXPECT_EQ(animator.currentState().name, c.state);
        EXPECT_TRUE(animator.isInTransition());
        EXPECT_LT(degreesFrom(bone("Leg"), {c.legPitch / 2.0f, 0.0f, 0.0f}), 0.5f);

        // The way back waits for the cross-fade to end: a wavering condition cannot make it flicker.
        c.leave(animator);
        run(1.0f / 60.0f);
        EXPECT_EQ(animator.currentState().name, c.state);
        c.enter(animator);

        run(c.blend / 2.0f + 0.04f);
        EXPECT_FALSE(animator.isInTransition());
        EXPECT_LT(degreesFrom(bone("Leg"), {c.legPitch, 0.0f, 0.0f}), 0.1f);

        c.leave(animator);
        run(c.blend + 0.05f);
        EXPECT_EQ(animator.currentState().name, "Idle");
        EXPECT_LT(degreesFrom(bone("Leg"), {0.0f, 0.0f, 0.0f}), 0.1f);
        engine.world().destroy(*figure_);
    }
}

TEST_F(StateMachine, ATriggerFiresOneTransitionAndIsUsedUp) {
    Animator& animator = figure("locomotion");
    animator.setTrigger("Hit");
    animator.resetTrigger("Hit");
    run(0.1f);
    EXPECT_EQ(animator.currentState().name, "Idle");

    // Idle -> Flinch and Flinch -> Stagger both fire on Hit: one trigger takes only the first.
    animator.setTrigger("Hit");
    EXPECT_TRUE(animator.getTrigger("Hit"));
    run(0.2f);
    EXPECT_EQ(animator.currentState().name, "Flinch");
    EXPECT_FALSE(animator.getTrigger("Hit"));

    animator.setTrigger("Hit");
    run(1.0f / 60.0f);
    EXPECT_EQ(animator.currentState().name, "Stagger");
}

TEST_F(StateMachine, AnAnyStateTransitionWinsFromEveryStateAndDoesNotRestartItsTarget) {
    const std::pair<const char*, std::function<void(Animator&)>> starts[] = {
        {"idle", [](Animator&) {}},
        {"fading into Move", [](Animator& a) { a.setFloat("Speed", 2.0f); }},
        {"crouched", [](Animator& a) { a.play("Crouch"); }},
        {"flinching", [](Animator& a) { a.play("Flinch"); }},
    };
    for (const auto& [what, start] : starts) {
        SCOPED_TRACE(what);
        Animator& animator = figure("locomotion");
        start(animator);
        run(1.0f / 60.0f);
        animator.setTrigger("Die");
        run(1.0f / 60.0f);
        EXPECT_EQ(animator.currentState().name, "Death");
        EXPECT_TRUE(animator.isInTransition());

        animator.setTrigger("Die");  // a second death does not start dying over
        run(1.0f);
        EXPECT_EQ(animator.currentState().name, "Death");
        EXPECT_FALSE(animator.isInTransition());
        EXPECT_NEAR(animator.currentState().normalizedTime, (1.0f + 1.0f / 60.0f) / 1.5f, 0.01f);
        engine.world().destroy(*figure_);
    }
}

TEST_F(StateMachine, ANonLoopingStateCountsPastOneAtItsEndWithoutWrapping) {
    Animator& animator = figure("reload");
    run(1.0f);
    AnimatorStateInfo state = animator.currentState();
    EXPECT_EQ(state.name, "Reload");
    EXPECT_NEAR(state.normalizedTime, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(state.length, 2.0f);
    EXPECT_FALSE(state.loop);

    run(1.1f);
    state = animator.currentState();
    EXPECT_EQ(state.name, "Reload");
    EXPECT_NEAR(state.normalizedTime, 1.05f, 0.01f);
}

TEST_F(StateMachine, AnExitTimeHoldsATransitionBackUntilTheStateHasPlayedThatFar) {
    Animator& animator = figure("reload");
    animator.setBool("AutoReturn", true);
    run(1.9f);
    EXPECT_EQ(animator.currentState().name, "Reload");
    run(0.2f);
    EXPECT_EQ(animator.currentState().name, "Ready");
    EXPECT_TRUE(animator.isInTransition());
    run(0.25f);
    EXPECT_FALSE(animator.isInTransition());
}

TEST_F(StateMachine, NothingMovesAtTimeScaleZeroOrWhileDisabled) {
    const std::pair<const char*, std::function<void(Animator&, bool)>> holds[] = {
        {"time scale 0", [this](Animator&, bool hold) { engine.clock().setTimeScale(hold ? 0.0f : 1.0f); }},
        {"disabled", [](Animator& a, bool hold) { a.setEnabled(!hold); }},
    };
    for (const auto& [what, hold] : holds) {
        SCOPED_TRACE(what);
        Animator& animator = figure("events");
        Tally& tally = figure_->addComponent<Tally>();
        run(0.1f);
        const float before = animator.currentState().normalizedTime;

        hold(animator, true);
        animator.setTrigger("Halt");
        run(1.0f);
        EXPECT_EQ(animator.currentState().name, "March");
        EXPECT_FLOAT_EQ(animator.currentState().normalizedTime, before);
        EXPECT_TRUE(tally.notes.empty());

        hold(animator, false);
        run(1.0f / 60.0f);
        EXPECT_EQ(animator.currentState().name, "Salute");
        engine.world().destroy(*figure_);
    }
}

TEST_F(StateMachine, PlayJumpsStraightIntoAStateAndIgnoresOneItDoesNotHave) {
    Animator& animator = figure("locomotion");
    animator.setFloat("Speed", 2.0f);
    run(0.05f);
    ASSERT_TRUE(animator.isInTransition());

    animator.play("Crouch", 0, 0.5f);
    EXPECT_EQ(animator.currentState().name, "Crouch");
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_FLOAT_EQ(animator.currentState().normalizedTime, 0.5f);

    animator.play("Sprint");
    EXPECT_EQ(animator.currentState().name, "Crouch");
    EXPECT_EQ(logLinesWith("no state 'Sprint'"), 1u);
}

}  // namespace
}  // namespace aegis::animtest
