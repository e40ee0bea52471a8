// The driver's touch commands against the real game, on a small interface loaded through the data
// layer next to the menu.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/log.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_loader.h"
#include "engine/ui/button.h"
#include "tests/scenario/driver_fixture.h"

namespace aegis::app {
namespace {

// Buttons 100 units square around the centre of a 1280 x 720 canvas; "Cover" lies over "Covered";
// the volume slider spans x 540..740 at y 140..180.
constexpr const char* hud = R"({ "objects": [ { "name": "Hud", "components": [ { "type": "Canvas" } ], "children": [
  { "name": "Fire", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [-200, 0] } },
                                    { "type": "Image" }, { "type": "Button" } ] },
  { "name": "Reload", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [-400, 0] } },
                                      { "type": "Image" }, { "type": "Button" } ] },
  { "name": "Hidden", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] },
  { "name": "Locked", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [200, 0] } },
                                      { "type": "Image" }, { "type": "Button", "fields": { "interactable": false } } ] },
  { "name": "Covered", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [0, 200] } },
                                       { "type": "Image" }, { "type": "Button" } ] },
  { "name": "Cover", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [0, 200], "sizeDelta": [150, 150] } },
                                     { "type": "Image" } ] },
  { "name": "Volume", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [0, -200], "sizeDelta": [200, 40] } },
                                      { "type": "Image" }, { "type": "Slider" } ] } ] } ] })";

// Adds the Hud interface to a booted game and records what its buttons report. All buttons write
// to one list, so the order between different widgets can be checked as well.
class TouchCommandsTest : public testing::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        // A fatal failure in the base SetUp() returns only from that function; without this line
        // the code below would go on with a game that had not booted.
        if (HasFatalFailure()) return;
        ASSERT_EQ(play("frames 2\nexpect-scene MainMenu\n").exitStatus,
                  0);  // the menu has loaded: no load clears the test's interface

        const auto document = parseJson(hud, "hud");
        ASSERT_TRUE(document) << document.error();
        // Uses the session's own types and asset registry, so "Button" or "Slider" in the JSON
        // resolve to the components the game itself registers.
        SceneBuild built =
            SceneLoader(session->types(), *session->engine().service<AssetRegistry>()).loadScene(*document, "hud");
        ASSERT_EQ(built.error(), "");
        // Each root is moved into the world, which then owns it; the build result must not be used
        // for them afterwards.
        for (auto& root : *built) session->engine().world().adopt(std::move(root));
        // Cover and Volume are left out because they have no Button. Hidden is inactive, yet the
        // path lookup has to find it, as listenTo() dereferences the result.
        for (const char* name : {"Fire", "Reload", "Hidden", "Locked", "Covered"}) listenTo(name);
    }

    void listenTo(const std::string& name) {
        auto& button = *session->engine().world().findByPath("/Hud/" + name)->getComponent<Button>();
        // The name is captured by value because the parameter is gone when the button fires;
        // capturing this ties the listeners to the fixture's lifetime.
        button.onPressDown.addListener([this, name] { heard.push_back(name + " down"); });
        button.onPressUp.addListener([this, name] { heard.push_back(name + " up"); });
        button.onClick.addListener([this, name] { heard.push_back(name + " click"); });
    }

    std::vector<std::string> heard;
};

// One tap gives three events in a fixed order, with the click after the finger is up.
TEST_F(TouchCommandsTest, PressTapsAWidgetThatIsShownInteractableAndUncovered) {
    const auto result = play("press /Hud/Fire\n");
    EXPECT_EQ(result.exitStatus, 0) << result.message;
    EXPECT_EQ(heard, (std::vector<std::string>{"Fire down", "Fire up", "Fire click"}));
}

TEST_F(TouchCommandsTest, PressFailsOnAWidgetThatCannotBePressedAndTouchesNothing) {
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"/Hud/Hidden", "test.aegis:1: expected /Hud/Hidden to be shown, got hidden"},
        {"/Hud/Locked", "test.aegis:1: expected /Hud/Locked to be interactable, got not interactable"},
        {"/Hud/Covered", "test.aegis:1: expected /Hud/Covered to be uncovered, got covered by /Hud/Cover"},
        {"/Hud/Nothing", "test.aegis:1: expected /Hud/Nothing to exist, got no such object"},
    };
    for (const Case& c : cases) {
        const auto result = play(std::string("press ") + c.path + "\n");
        EXPECT_EQ(result.exitStatus, 1) << c.path;
        EXPECT_EQ(result.message, c.message);
    }
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(heard.empty()) << heard.front();
}

TEST_F(TouchCommandsTest, HoldAndReleaseRunThePressHandlersWithFingersOfTheirOwn) {
    // Fire stays held while Reload gets a complete tap. With a single shared finger, Fire could
    // not remain down until its own release.
    auto result = play(
        "hold /Hud/Fire\n"
        "press /Hud/Reload\n"
        "release /Hud/Fire\n");
    EXPECT_EQ(result.exitStatus, 0) << result.message;
    EXPECT_EQ(heard, (std::vector<std::string>{"Fire down", "Reload down", "Reload up", "Reload click", "Fire up",
                                               "Fire click"}));

    // The script before has already let go of Fire, so there is no touch left to release.
    result = play("release /Hud/Fire\n");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.message, "test.aegis:1: no touch holds /Hud/Fire (hold it first)");
    result = play("hold /Hud/Locked\n");
    EXPECT_EQ(result.exitStatus, 1) << "hold checks the widget as press does";
}

TEST_F(TouchCommandsTest, DragMovesOneFingerAcrossTheScreenInFixedFrames) {
    // Booting and SetUp() have already run frames, so only the difference from this count belongs
    // to the drags.
    const auto frames = session->engine().clock().frameCount();
    // The slider spans x 540 to 740, so ending at 590 gives (590 - 540) / 200 = 0.25. Half a
    // second is 30 moves, one per frame at 60 a second, and a duration of 0 still makes one move.
    const auto result = play(
        "drag 540 160 740 160 0.5\n"
        "expect-field /Hud/Volume Slider.value 1\n"
        "drag 740 160 590 160 0\n"
        "expect-field /Hud/Volume Slider.value 0.25\n");
    EXPECT_EQ(result.exitStatus, 0) << result.message;
    // Down, 30 moves, up; then down, one move, up.
    EXPECT_EQ(session->engine().clock().frameCount() - frames, 32 + 3);

    // A word in place of a number is refused before it can count as a failed expectation, hence 2
    // and not 1.
    const auto bad = play("drag 1 2 3 far 1\n");
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_EQ(bad.message, "test.aegis:1: drag takes screen pixels from -100000 to 100000, got 'far'");
}

}  // namespace
}  // namespace aegis::app
