/*
 * Checks how animation assets load, from broken files to the game's own enemy controller. The
 * error cases write small JSON files into a scratch folder, load them through a registry rooted
 * there and compare the message with the expected parts. The enemy cases load the shipped content
 * instead, first comparing its bones and parameters with what is expected, then driving a figure
 * through its states by parameters alone.
 */
#include <stdlib.h>

#include <fstream>
#include <set>
#include <stdexcept>

#include "engine/anim/register_animation.h"
#include "engine/core/math.h"
#include "tests/anim/anim_test_support.h"
#include "tests/support/temp_folder.h"

namespace aegis::animtest {
namespace {

// A content folder of its own under the temp folder, removed afterwards.
class ScratchContent {
public:
    const std::filesystem::path& root() const { return folder_.path(); }
    void write(const std::string& relative, const std::string& text) const {
        const auto file = root() / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a registry reads it.
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    ::aegis::testing::TempFolder folder_{"aegis-anim"};
};

// Valid on its own, with one key on one bone, so a case that uses it can fail only through its
// controller.
constexpr const char* stillClip =
    R"({ "length": 1, "loop": true, "tracks": { "Arm": [ { "time": 0, "rotation": [0, 0, 0] } ] } })";

// A controller around one layer of the given states and transitions.
std::string controllerWith(const std::string& states, const std::string& transitions = "[]") {
    // Both arguments are JSON array texts spliced in as they are. Only Speed (float) and Armed
    // (bool) are declared, which is what makes 'Sped' unknown and 'greater' on Armed a mismatch in
    // the cases below.
    return R"({ "parameters": [ { "name": "Speed", "type": "float" }, { "name": "Armed", "type": "bool" } ],
                "layers": [ { "name": "Base", "states": )" +
           states + R"(, "transitions": )" + transitions + " } ] }";
}

// One broken input: the two file texts that go into the scratch folder and the pieces of text its
// error has to contain.
struct BadFile {
    const char* what;
    std::string controller;         // content/anim/bad.json
    std::string clip = stillClip;   // content/anim/clips/odd.json
    std::vector<std::string> said;  // parts of the error, after the file it names
};

TEST(AnimationAssets, BadFilesAreErrorsNamingTheFileAndThePlaceInIt) {
    // Two valid states, so that in the cases using them the fault lies in the transition.
    const std::string states = R"([ { "name": "Idle", "clip": "still" }, { "name": "Run", "clip": "still" } ])";
    const BadFile cases[] = {
        {"malformed JSON", "{ \"layers\": [", stillClip, {"bad.json: malformed JSON at line 1"}},
        {"unknown parameter in a condition",
         controllerWith(
             states,
             R"([ { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Sped", "mode": "greater", "value": 1 } ] } ])"),
         stillClip,
         {"bad.json: layers[0] (Base).transitions[0].conditions[0].parameter: unknown parameter 'Sped'"}},
        {"unknown state",
         controllerWith(states, R"([ { "from": "Any", "to": "Runn", "exitTime": 1 } ])"),
         stillClip,
         {"bad.json: layers[0] (Base).transitions[0].to: unknown state 'Runn'"}},
        {"missing clip",
         controllerWith(R"([ { "name": "Idle", "clip": "nothing" } ])"),
         stillClip,
         {"bad.json: layers[0] (Base).states[0] (Idle).clip: clip 'nothing': ", "clips/nothing.json: does not exist"}},
        {"bad clip",
         controllerWith(R"([ { "name": "Idle", "clip": "odd" } ])"),
         R"({ "length": 1, "tracks": { "Arm": [ { "time": 0.5, "rotation": [0, 0, 0] }, { "time": 0.2, "rotation": [0, 0, 0] } ] } })",
         {"clip 'odd': ", "clips/odd.json: tracks.Arm[1].time: keys must be in increasing time order"}},
        {"misspelled key",
         controllerWith(R"([ { "name": "Idle", "clips": "still" } ])"),
         stillClip,
         {"bad.json: layers[0] (Base).states[0]: unknown key 'clips'"}},
        {"mode of another type",
         controllerWith(
             states,
             R"([ { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Armed", "mode": "greater", "value": 1 } ] } ])"),
         stillClip,
         {"conditions[0].mode: mode 'greater' does not apply to bool 'Armed'"}},
        {"transition that would always fire",
         controllerWith(states, R"([ { "from": "Idle", "to": "Run" } ])"),
         stillClip,
         {"transitions[0]: a transition needs conditions or an exit time"}},
        {"blend tree out of order",
         controllerWith(R"([ { "name": "Move", "blendTree": { "type": "1D", "parameter": "Speed", "children": [
             { "clip": "still", "threshold": 2 }, { "clip": "still", "threshold": 1 } ] } } ])"),
         stillClip,
         {"states[0] (Move).blendTree.children[1].threshold: thresholds must increase"}},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own folder and registry, so no file or loaded asset carries over
        // from the case before. The folder is declared ahead of the registry and therefore
        // outlives it.
        ScratchContent content;
        content.write("anim/clips/still.json", stillClip);
        // Written for every case, but only the "bad clip" controller names it.
        content.write("anim/clips/odd.json", c.clip);
        content.write("anim/bad.json", c.controller);
        AssetRegistry assets(content.root());
        registerAnimationAssets(assets);
        const auto controller = assets.get<AnimatorController>("bad");
        EXPECT_FALSE(controller);
        const std::string& error = controller.error();
        // The message has to open with a full path under the scratch root, not just a file name.
        EXPECT_TRUE(error.starts_with(content.root().string())) << error;
        // The parts are looked for one by one, so text between them, such as a folder's path, need
        // not be spelt out.
        for (const std::string& part : c.said) EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

// From the clips folder this name points at content/anim/locomotion.json, a controller the other
// tests load from the same fixtures. The exact message shows that the name itself is refused,
// rather than the file being missing or not a clip.
TEST(AnimationAssets, AClipNameMayNotLeaveTheClipsFolder) {
    AssetRegistry assets(fixtureContent());
    registerAnimationAssets(assets);
    const auto clip = assets.get<AnimationClip>("../locomotion");
    EXPECT_FALSE(clip);
    EXPECT_EQ(clip.error(), "'../locomotion' is not a name below content/anim/clips");
}

// The enemies' controller as the game ships it, on a figure with every bone of the humanoid.
class ExampleContent : public AnimTest {
protected:
    ExampleContent() : AnimTest(std::filesystem::path(AEGIS_SOURCE_DIR) / "content") {}
};

TEST_F(ExampleContent, TheEnemyControllerLoadsAndMovesEveryBoneOfTheHumanoid) {
    const auto loaded = assets.get<AnimatorController>("enemy");
    // Stops the test here on a failed load, since the next line dereferences the result.
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& controller = *loaded;
    const std::set<std::string> humanoid{"Hips",         "Spine",         "Head",          "LeftUpperArm",
                                         "LeftLowerArm", "RightUpperArm", "RightLowerArm", "LeftUpperLeg",
                                         "LeftLowerLeg", "RightUpperLeg", "RightLowerLeg"};
    // Compared as sets, so the order of the controller's bones does not matter, while a missing or
    // an extra bone fails.
    EXPECT_EQ(std::set<std::string>(controller->bones.begin(), controller->bones.end()), humanoid);
    // The mixed capitals are deliberate to keep: parameter names match by exact case, so IsShoot
    // and isCrouch have to be spelt as the controller has them.
    for (const auto& [name, type] : {std::pair{"Speed", ParameterType::Float},
                                     {"IsShoot", ParameterType::Bool},
                                     {"isCrouch", ParameterType::Bool},
                                     {"Die", ParameterType::Trigger}}) {
        const auto index = controller->parameterIndex(name);
        ASSERT_TRUE(index) << name;
        EXPECT_EQ(controller->parameters[*index].type, type) << name;
    }
}

// The steps build on each other: no parameter is reset, so each new state has to win over the
// values set before it.
TEST_F(ExampleContent, AnEnemyWalksRunsCrouchesShootsAndDies) {
    Animator& enemy = figure("enemy", {"Hips", "Spine", "RightUpperArm"});
    run(0.5f);
    // Taken before any parameter is set, as the reference for how far shooting raises the arm.
    const glm::quat standingArm = bone("RightUpperArm").localRotation();
    enemy.setFloat("Speed", 4.0f);
    run(0.5f);
    EXPECT_EQ(enemy.currentState(0).name, "Locomotion");
    EXPECT_GT(enemy.currentState(0).length, 0.0f);

    // Speed is still 4 here, so crouching has to take the figure out of Locomotion while it moves.
    enemy.setBool("isCrouch", true);
    run(0.5f);
    EXPECT_EQ(enemy.currentState(0).name, "Crouch");
    EXPECT_LT(bone("Hips").localPosition().y, 0.8f);

    // Shooting is read from layer 1, the upper body, while layer 0 goes on with the legs and hips.
    enemy.setBool("IsShoot", true);
    run(0.5f);
    EXPECT_EQ(enemy.currentState(1).name, "Shoot");
    EXPECT_GT(math::angle(bone("RightUpperArm").localRotation(), standingArm), 30.0f);

    // isCrouch and IsShoot both stay true, so death has to override them on both layers.
    enemy.setTrigger("Die");
    run(3.0f);
    EXPECT_EQ(enemy.currentState(0).name, "Death");
    // Above 1 means the state has played past its end, so the low hips below are the pose it holds
    // after the fall.
    EXPECT_GT(enemy.currentState(0).normalizedTime, 1.0f);
    EXPECT_EQ(enemy.currentState(1).name, "Dead");  // the upper body stops shooting
    EXPECT_LT(bone("Hips").localPosition().y, 0.3f);
}

}  // namespace
}  // namespace aegis::animtest
