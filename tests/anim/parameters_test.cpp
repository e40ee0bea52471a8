/*
 * Checks the animator's parameters, both through its C++ methods and through the names that scenes
 * and scripts use. Wrong names or types must leave values and state alone, while valid values must
 * hold before a frame has run and then drive the transitions. The last case goes from scene JSON
 * to a live component, then calls its registered operations with JSON arguments.
 */
#include <functional>

#include "engine/core/log.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_loader.h"
#include "tests/anim/anim_test_support.h"

namespace aegis::animtest {
namespace {

using Parameters = AnimTest;

TEST_F(Parameters, ANameTheControllerLacksOrOfAnotherTypeIsLoggedOnceAndChangesNothing) {
    // Each entry pairs a part of the expected log line with the call that causes it. Reading with
    // a wrong name or type counts as misuse too, and an unknown float reads as 0.
    const std::pair<std::string, std::function<void(Animator&)>> misuses[] = {
        {"'Sped'", [](Animator& a) { a.setFloat("Sped", 3.0f); }},
        {"'iscrouch'", [](Animator& a) { a.setBool("iscrouch", true); }},
        {"'Dye'", [](Animator& a) { a.setTrigger("Dye"); }},
        {"'isCrouch' is a bool, not a float", [](Animator& a) { a.setFloat("isCrouch", 1.0f); }},
        {"'Speed' is a float, not a bool", [](Animator& a) { a.setBool("Speed", true); }},
        {"'Die' is a trigger, not a bool", [](Animator& a) { a.getBool("Die"); }},
        {"'Nothing'", [](Animator& a) { EXPECT_EQ(a.getFloat("Nothing"), 0.0f); }},
    };
    for (const auto& [said, misuse] : misuses) {
        SCOPED_TRACE(said);
        // Clears earlier cases' lines, so the count below belongs to this misuse alone.
        Log::clear();
        Animator& animator = figure("locomotion");
        misuse(animator);
        // The repeat is what tests "once": two misuses and 30 frames must still leave a single
        // line.
        misuse(animator);
        run(0.5f);
        EXPECT_EQ(logLinesWith(said), 1u);
        EXPECT_EQ(animator.currentState().name, "Idle");
        EXPECT_EQ(animator.getFloat("Speed"), 0.0f);
        EXPECT_FALSE(animator.getBool("isCrouch"));
        EXPECT_FALSE(animator.getTrigger("Die"));
        engine.world().destroy(*figure_);
    }
}

TEST_F(Parameters, ValuesAreKeptFromBeforeTheFirstFrameAndReadBack) {
    Animator& animator = figure("locomotion");
    EXPECT_FALSE(animator.getBool("isCrouch"));
    animator.setBool("isCrouch", true);
    animator.setFloat("Speed", 0.05f);
    EXPECT_TRUE(animator.getBool("isCrouch"));
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 0.05f);
    // Six frames are enough for the values set earlier to take effect.
    run(0.1f);
    EXPECT_EQ(animator.currentState().name, "Crouch");
}

TEST_F(Parameters, ScenesAndScriptsDriveTheAnimatorThroughItsRegisteredFieldsAndOperations) {
    const auto scene = parseJson(R"({ "objects": [ { "name": "Enemy",
        "components": [ { "type": "Animator", "fields": { "controller": "locomotion", "speed": 2, "applyRootMotion": true } } ],
        "children": [ { "name": "Leg" } ] } ] })",
                                 "test scene");
    ASSERT_TRUE(scene) << scene.error();
    SceneBuild build = SceneLoader(types, assets).loadScene(*scene, "test scene");
    ASSERT_TRUE(build) << build.error();
    GameObject& enemy = engine.world().adopt(std::move(build->front()));
    Animator& animator = *enemy.getComponent<Animator>();
    // Compares the pointers: the scene's field and the registry share one loaded controller.
    EXPECT_EQ(animator.controller, assets.get<AnimatorController>("locomotion").value());
    EXPECT_FLOAT_EQ(animator.speed, 2.0f);
    EXPECT_TRUE(animator.applyRootMotion);

    const ComponentTypeInfo& type = *types.find("Animator");
    // Looks the operation up by its registered name, as a script would; an empty error means the
    // call succeeded.
    const auto call = [&](const char* operation, std::vector<Json> args) {
        return type.operation(operation)->call(animator, args);
    };
    EXPECT_EQ(call("SetFloat", {"Speed", 2.5}).error(), "");
    EXPECT_EQ(call("SetBool", {"isCrouch", true}).error(), "");
    EXPECT_EQ(call("SetTrigger", {"Hit"}).error(), "");
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 2.5f);
    EXPECT_TRUE(animator.getBool("isCrouch"));
    // The trigger still reads as set because no frame has run to let a transition use it up.
    EXPECT_TRUE(animator.getTrigger("Hit"));
    EXPECT_EQ(call("Play", {"Death"}).error(), "");
    // Play switches the state at once, without waiting for a frame.
    EXPECT_EQ(animator.currentState().name, "Death");
    run(0.75f);  // the Animator's speed of 2 plays the 1.5 s death through
    // 45 frames each move the clip on by 1/30 s, 1.5 s in all. One frame is about 0.022 of the
    // clip, so the tolerance catches even a single frame too many or too few.
    EXPECT_NEAR(animator.currentState().normalizedTime, 1.0f, 0.02f);
}

}  // namespace
}  // namespace aegis::animtest
