// The movement stick as a thumb uses it: the knob follows the finger inside its ring, the axes
// read -1..1 with a dead zone, lifting lets go, and other fingers cannot take it over.
#include "engine/packages/joystick/joystick.h"

#include <string>

#include "tests/ui/ui_test_support.h"

#include "engine/data/data_services.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_loader.h"
#include "engine/packages/joystick/register_joystick_components.h"
#include "engine/ui/register_ui_components.h"

namespace aegis::uitest {
namespace {

// The canvas matches the screen, so canvas units are pixels here.
constexpr glm::vec2 ringCentre{256.0f, 216.0f};

// Fixture with one ring, its knob and a Joystick on the ring. Tests place fingers through touches
// and run a frame after each change so the stick can react, then read the axes and the knob's
// position.
class JoystickTest : public UiTest {
public:
    JoystickTest() {
        // Anchors of 0.2 and 0.3 on a 1280 by 720 screen put the centre at (256, 216), which is
        // ringCentre; the two must change together.
        GameObject& ring = element(canvas(), "Ring", {0.2f, 0.3f}, {0.0f, 0.0f}, {200.0f, 200.0f});
        // Anchored to the ring's middle, the knob has an anchoredPosition equal to its offset from
        // the ring's centre.
        knob = element(ring, "Knob", {0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f}).getComponent<RectTransform>();
        stick = &ring.addComponent<Joystick>();
        // Half the ring's width, so a finger 50 pixels from the centre reads 0.5 when there is no
        // dead zone.
        stick->radius = 100.0f;
        frame();
    }
    // Holds finger 0 on the ring, moved from its centre by `offset` in small steps.
    void hold(glm::vec2 offset, int finger = 0) {
        // The press lands on the centre and gets its own frame, so the movement that follows
        // starts from a held stick.
        touches.fingerDown(finger, ringCentre);
        frame();
        // Four equal steps with a frame after each: an offset of 300 passes through 75, 150 and
        // 225 before it arrives.
        for (int i = 1; i <= 4; ++i) {
            touches.fingerMove(finger, ringCentre + offset * (static_cast<float>(i) / 4.0f));
            frame();
        }
    }

    RectTransform* knob = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, TheAxesFollowTheFingerWithinTheRingAndTheDeadZone) {
    struct Case {
        const char* what;
        // Offsets and knob positions are in pixels from the ring's centre, while axes are the
        // resulting readings from -1 to 1.
        glm::vec2 offset;
        float deadZone;
        glm::vec2 axes;
        glm::vec2 knobAt;
    };
    // Beyond the ring the offset is cut to the radius but keeps its direction, so (300, 300)
    // becomes (70.711, 70.711). A dead zone rescales what lies outside it: 60 pixels with 0.2
    // gives (0.6 - 0.2) / (1 - 0.2) = 0.5. Inside it the axes read zero, yet the knob still
    // follows the finger.
    const Case cases[] = {
        {"half right", {50.0f, 0.0f}, 0.0f, {0.5f, 0.0f}, {50.0f, 0.0f}},
        {"full up", {0.0f, 100.0f}, 0.0f, {0.0f, 1.0f}, {0.0f, 100.0f}},
        {"down and left", {-30.0f, -40.0f}, 0.0f, {-0.3f, -0.4f}, {-30.0f, -40.0f}},
        {"past the ring to the right", {300.0f, 0.0f}, 0.0f, {1.0f, 0.0f}, {100.0f, 0.0f}},
        {"past the ring diagonally", {300.0f, 300.0f}, 0.0f, {0.70711f, 0.70711f}, {70.711f, 70.711f}},
        {"under the drag threshold", {5.0f, 0.0f}, 0.0f, {0.05f, 0.0f}, {5.0f, 0.0f}},
        {"inside the dead zone", {15.0f, 0.0f}, 0.2f, {0.0f, 0.0f}, {15.0f, 0.0f}},
        {"past the dead zone, rescaled", {0.0f, 60.0f}, 0.2f, {0.0f, 0.5f}, {0.0f, 60.0f}},
        {"at the rim with a dead zone", {0.0f, -100.0f}, 0.2f, {0.0f, -1.0f}, {0.0f, -100.0f}},
    };
    for (const Case& c : cases) {
        stick->deadZone = c.deadZone;
        hold(c.offset);
        EXPECT_TRUE(stick->isHeld()) << c.what;
        EXPECT_NEAR(stick->horizontal(), c.axes.x, 1e-4f) << c.what;
        EXPECT_NEAR(stick->vertical(), c.axes.y, 1e-4f) << c.what;
        EXPECT_NEAR(knob->anchoredPosition.x, c.knobAt.x, 1e-2f) << c.what;
        EXPECT_NEAR(knob->anchoredPosition.y, c.knobAt.y, 1e-2f) << c.what;
        // Each case must end with the finger lifted and a frame run, or the next press would begin
        // while the stick is still held.
        touches.fingerUp(0, ringCentre + c.offset);
        frame();
    }
}

TEST_F(JoystickTest, LiftingTheFingerReturnsTheStickToTheCentre) {
    hold({80.0f, 40.0f});
    // Makes sure the stick really was pushed, since otherwise the zero checks below would prove
    // nothing.
    ASSERT_GT(stick->horizontal(), 0.5f);
    touches.fingerUp(0, ringCentre + glm::vec2(80.0f, 40.0f));
    frame();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->axes(), glm::vec2(0.0f));
    EXPECT_EQ(knob->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(JoystickTest, HidingTheStickMidPressLetsItGo) {
    hold({0.0f, 90.0f});
    stick->gameObject().setActive(false);
    // Hiding clears the axes straight away, with no frame in between.
    EXPECT_EQ(stick->axes(), glm::vec2(0.0f));
    stick->gameObject().setActive(true);
    // Finger 0 was never lifted, but moving it after the stick returns must not resume the old
    // hold.
    touches.fingerMove(0, ringCentre + glm::vec2(0.0f, 50.0f));
    frame();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->vertical(), 0.0f);
}

TEST_F(JoystickTest, ASecondFingerCannotTakeTheStickOver) {
    hold({60.0f, 0.0f});
    const glm::vec2 held = stick->axes();
    // A look drag on open screen, then a press on the ring itself.
    dragAcross({900.0f, 400.0f}, {1000.0f, 500.0f}, 4, 1);
    // Finger 2 presses inside the ring while finger 0 still holds the stick; neither this press
    // nor its movement may change the axes.
    touches.fingerDown(2, ringCentre + glm::vec2(-50.0f, 0.0f));
    frame();
    touches.fingerMove(2, ringCentre + glm::vec2(-90.0f, -20.0f));
    frame();
    EXPECT_EQ(stick->axes(), held);
    // Lifting a finger that does not own the stick must not release it.
    touches.fingerUp(2, ringCentre);
    frame();
    EXPECT_TRUE(stick->isHeld());
    // The first finger still steers: 100 pixels up is the full radius, so vertical reads 1.
    touches.fingerMove(0, ringCentre + glm::vec2(0.0f, 100.0f));
    frame();
    EXPECT_NEAR(stick->vertical(), 1.0f, 1e-4f);
}

TEST_F(JoystickTest, SceneDataSetsTheRadiusDeadZoneAndKnob) {
    // The services go in first because the loader below fetches the AssetRegistry from the engine,
    // and the component types must be registered before the scene that names them is loaded.
    TypeRegistry& types = installDataServices(engine, AEGIS_TEST_DATA_DIR);
    registerUiComponents(types);
    registerJoystickComponents(types);
    // The knob is given as a path starting at the stick's own object, and it lies two levels down,
    // so a search of direct children would not find it.
    const auto document = parseJson(R"({ "objects": [ { "name": "Hud",
        "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Stick",
          "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [100, 100] } },
                          { "type": "Image" },
                          { "type": "Joystick", "fields": { "radius": 40, "deadZone": 0.25, "knob": "./Thumb/Knob" } } ],
          "children": [ { "name": "Thumb", "components": [ { "type": "RectTransform" } ],
                          "children": [ { "name": "Knob", "components": [ { "type": "RectTransform" } ] } ] } ] } ] } ] })",
                                    "stick scene");
    ASSERT_TRUE(document) << document.error();
    SceneBuild scene = SceneLoader(types, *engine.service<AssetRegistry>()).loadScene(*document, "stick scene");
    ASSERT_EQ(scene.error(), "");
    // The world takes ownership of each root here, and the path lookups below depend on it.
    for (auto& root : *scene) engine.world().adopt(std::move(root));
    const auto* loaded = engine.world().findByPath("/Hud/Stick")->getComponent<Joystick>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->radius, 40.0f);
    EXPECT_EQ(loaded->deadZone, 0.25f);
    // The text path must have become a reference to the very RectTransform in the loaded tree.
    EXPECT_EQ(loaded->knob.get(), engine.world().findByPath("/Hud/Stick/Thumb/Knob")->getComponent<RectTransform>());
}

}  // namespace
}  // namespace aegis::uitest
