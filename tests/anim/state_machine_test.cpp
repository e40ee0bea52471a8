/*
 * Drives animator state machines through parameters, time and direct play calls, and checks which
 * state they land in, how far it has played and where the leg bone sits. Most tests build a figure
 * from a named controller, set a parameter, then run for a while, because a parameter is only
 * stored when set and a transition is chosen in a later step. Tests that loop over cases destroy
 * the figure at the end of each pass, so the next case starts from a new one. The last test does
 * without a figure: it builds a controller by hand and steps an AnimatorPlayback itself, which
 * lets it pick parameter positions exactly.
 */
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator_playback.h"
#include "engine/core/log.h"
#include "tests/anim/anim_test_support.h"

namespace aegis::animtest {
namespace {

using StateMachine = AnimTest;

// One condition to walk through: enter makes it true, leave makes it false again. blend is the
// length of the cross-fade in seconds, and the test times its runs by it, so it must match the
// controller.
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
        // Halfway through the fade the leg should be halfway there: for Move, 0.1 s of 0.2 s puts
        // it at 20 of 40 degrees. The state entered already counts as the current one.
        run(c.blend / 2.0f);
        EXPECT_EQ(animator.currentState().name, c.state);
        EXPECT_TRUE(animator.isInTransition());
        EXPECT_LT(degreesFrom(bone("Leg"), {c.legPitch / 2.0f, 0.0f, 0.0f}), 0.5f);

        // The way back waits for the cross-fade to end: a wavering condition cannot make it flicker.
        c.leave(animator);
        run(1.0f / 60.0f);
        EXPECT_EQ(animator.currentState().name, c.state);
        // The condition has to hold again before the fade ends, or the machine would be free to
        // turn back to Idle and the checks below would fail.
        c.enter(animator);

        // Together with the first half and the single frame this runs past the end of the fade:
        // for Move 0.1 + 0.017 + 0.1 + 0.04 = 0.257 s of 0.2 s.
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
    // Taken back before any step has run, the trigger must leave no trace.
    animator.resetTrigger("Hit");
    run(0.1f);
    EXPECT_EQ(animator.currentState().name, "Idle");

    // Idle -> Flinch and Flinch -> Stagger both fire on Hit: one trigger takes only the first.
    animator.setTrigger("Hit");
    // Still set here, since only a step can use it up.
    EXPECT_TRUE(animator.getTrigger("Hit"));
    run(0.2f);
    EXPECT_EQ(animator.currentState().name, "Flinch");
    EXPECT_FALSE(animator.getTrigger("Hit"));

    animator.setTrigger("Hit");
    run(1.0f / 60.0f);
    EXPECT_EQ(animator.currentState().name, "Stagger");
}

TEST_F(StateMachine, AnAnyStateTransitionWinsFromEveryStateAndDoesNotRestartItsTarget) {
    // Each start leaves the figure in a different situation one frame later. The Move case is
    // still cross-fading then, so Death has to cut in on a running fade, which an ordinary way out
    // would wait for.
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
        // Death lasts 1.5 s and has played since the frame that entered it: 1.017 / 1.5 = 0.678.
        // Starting over on the second trigger would give 1.0 / 1.5 = 0.667, just outside the
        // tolerance.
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
    // 1.0 + 1.1 s of a 2 s state is 1.05; a wrapping count would read 0.05.
    EXPECT_NEAR(state.normalizedTime, 1.05f, 0.01f);
}

TEST_F(StateMachine, AnExitTimeHoldsATransitionBackUntilTheStateHasPlayedThatFar) {
    Animator& animator = figure("reload");
    // The condition is true from the start, so the exit time alone holds the transition back. It
    // must fall between 1.9 s and 2.1 s of play.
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
    // Each hold stops the figure when given true and lets it go when given false. The clock
    // belongs to the engine and outlives the figure, so the time scale must be put back for the
    // next case.
    const std::pair<const char*, std::function<void(Animator&, bool)>> holds[] = {
        {"time scale 0", [this](Animator&, bool hold) { engine.clock().setTimeScale(hold ? 0.0f : 1.0f); }},
        {"disabled", [](Animator& a, bool hold) { a.setEnabled(!hold); }},
    };
    for (const auto& [what, hold] : holds) {
        SCOPED_TRACE(what);
        Animator& animator = figure("events");
        // Added before the first run, so the check for empty notes covers that 0.1 s as well as
        // the hold.
        Tally& tally = figure_->addComponent<Tally>();
        run(0.1f);
        const float before = animator.currentState().normalizedTime;

        hold(animator, true);
        // Set during the hold, the trigger is kept and not lost: it fires on the first frame after
        // the release.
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

    // No run follows before the checks: play acts at once, drops the cross-fade that was under way
    // and starts at the given fraction of the state.
    animator.play("Crouch", 0, 0.5f);
    EXPECT_EQ(animator.currentState().name, "Crouch");
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_FLOAT_EQ(animator.currentState().normalizedTime, 0.5f);

    animator.play("Sprint");
    EXPECT_EQ(animator.currentState().name, "Crouch");
    EXPECT_EQ(logLinesWith("no state 'Sprint'"), 1u);
}

// Most parameters do not change from one frame to the next, and a layer's choice goes by that:
// still, every change of a parameter a condition reads shows on the next step, whichever other
// parameter shares its place among the watched ones (past the 64th they all share one), and the
// way out of a state waits out a cross-fade even when its condition changed during it.
TEST(TransitionChoice, EveryChangeOfAParameterAConditionReadsShowsOnTheNextStep) {
    auto controller = std::make_shared<AnimatorController>();
    for (int i = 0; i < 70; ++i) controller->parameters.push_back({"p" + std::to_string(i), ParameterType::Float});
    // Starts at 1 so that the way out of Duck, which wants it below 0.5, stays shut until the last
    // step sets it to 0.
    controller->parameters[64].defaultFloat = 1.0f;
    controller->indexParameters();
    AnimatorLayer layer;
    layer.name = "Base";
    for (const char* name : {"Idle", "Walk", "Duck"}) {
        AnimatorState state;
        state.name = name;
        layer.states.push_back(state);
    }
    // A single condition against 0.5; the steps only ever set 0 or 1, one on each side of it.
    const auto when = [](std::size_t parameter, ConditionMode mode) {
        return std::vector<TransitionCondition>{{parameter, mode, 0.5f}};
    };
    // Each entry begins with the state left, or nullopt for any state, then the state entered,
    // both by their place in layer.states. Only Idle to Walk takes time to cross-fade, 0.1 s.
    layer.transitions = {
        {std::nullopt, 2, when(66, ConditionMode::Greater), 0.0f, std::nullopt},
        {0, 1, when(3, ConditionMode::Greater), 0.1f, std::nullopt},
        {1, 0, when(3, ConditionMode::Less), 0.0f, std::nullopt},
        {2, 0, when(64, ConditionMode::Less), 0.0f, std::nullopt},
    };
    // The layer is copied into the controller next, so this has to come after the transitions are
    // set and before the copy.
    layer.watchTransitions();
    controller->layers.push_back(layer);
    AnimatorPlayback playback(controller);
    std::vector<const AnimationEvent*> passed;

    // The steps share one playback and build on each other, so their order matters. The two steps
    // of 0.05 s use up the 0.1 s fade into Walk, and only the step after them may take the way
    // back. Writing 1 to parameter 10 again changes nothing, which shows that the waiting
    // transition is found without a fresh change.
    const struct Step {
        const char* what;
        std::size_t parameter;
        float value;
        float seconds;
        const char* state;
    } steps[] = {
        {"a parameter no condition reads", 10, 1.0f, 1.0f / 60.0f, "Idle"},
        {"into Walk, cross-fading", 3, 1.0f, 1.0f / 60.0f, "Walk"},
        {"the way back set during the cross-fade waits", 3, 0.0f, 0.05f, "Walk"},
        {"the cross-fade ends, nothing changed", 10, 1.0f, 0.05f, "Walk"},
        {"the way back is taken, nothing changed since", 10, 1.0f, 1.0f / 60.0f, "Idle"},
        {"a parameter sharing the last watched place", 65, 1.0f, 1.0f / 60.0f, "Idle"},
        {"the 67th parameter fires from any state", 66, 1.0f, 1.0f / 60.0f, "Duck"},
        {"not into the state it is in; Duck waits on the 65th", 66, 0.0f, 1.0f / 60.0f, "Duck"},
        {"the 65th lets it out", 64, 0.0f, 1.0f / 60.0f, "Idle"},
    };
    for (const Step& step : steps) {
        playback.values().setNumber(step.parameter, step.value);
        playback.step(step.seconds, passed);
        EXPECT_EQ(playback.layers()[0].stateInfo(playback.values()).name, step.state) << step.what;
    }
}

}  // namespace
}  // namespace aegis::animtest
