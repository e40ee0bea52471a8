// The touch controller: the stick drives walking and sprinting, a finger dragged off the controls
// turns the view, and the HUD buttons set single flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/touch_input.h"
#include "engine/packages/joystick/joystick.h"
#include "engine/store/memory_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/install_ui.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/touch_look_area.h"
#include "game/mission/moble_input_controller.h"
#include "engine/platform/window/look_input.h"
#include "game/player/look_sensitivity.h"
#include "game/player/player_input.h"

namespace aegis::game {
namespace {

// At this step one frame of a 5-per-second ease moves a value by about 0.167, and three frames
// make 0.1 s; the tests below count time in these frames.
constexpr float frameTime = 1.0f / 30.0f;
// The canvas matches the 1280 × 720 screen, so canvas units are pixels.
constexpr glm::vec2 stickCentre{150.0f, 150.0f};
// The point lies inside the look area, which spans x 640 to 1280, so a press here lands where the
// two elements overlap.
constexpr glm::vec2 fireButtonAt{1150.0f, 150.0f};
// Left of the look area's edge at x = 640 and clear of the stick's ring, which ends at x = 250, so
// a finger here meets none of the elements, even after the 40 px drags below.
constexpr glm::vec2 openScreen{500.0f, 500.0f};
constexpr glm::vec2 lookAreaAt{1000.0f, 400.0f};

// The members are built in declaration order, and the tests rely on it: `touches` is initialised
// by installTouches(), which needs `engine` and writes `store`. Were `store` declared after
// `touches`, its nullptr initialiser would run later and wipe the pointer.
class TouchInputTest : public ::testing::Test {
protected:
    TouchInputTest() : touches(installTouches()) {
        Log::setEcho(false);
        GameObject& canvas = engine.world().createObject("Canvas");
        canvas.addComponent<Canvas>();
        // The look area covers the right of the screen, under the fire button.
        element(canvas, "LookArea", {0.75f, 0.5f}, {640.0f, 720.0f}).addComponent<TouchLookArea>();
        // Dividing a pixel position by the screen size gives the anchor as a fraction: 150 / 1280
        // is about 0.117 across and 150 / 720 about 0.208 up.
        GameObject& ring = element(canvas, "Ring", {stickCentre.x / 1280.0f, stickCentre.y / 720.0f}, {200.0f, 200.0f});
        element(ring, "Knob", {0.5f, 0.5f}, {60.0f, 60.0f});
        stick = &ring.addComponent<Joystick>();
        // With a 100 px radius and no dead zone, an offset in pixels is a percentage of full push,
        // so a 50 px drag reads as exactly 0.5.
        stick->radius = 100.0f;
        stick->deadZone = 0.0f;
        element(canvas, "Fire", {fireButtonAt.x / 1280.0f, fireButtonAt.y / 720.0f}, {120.0f, 120.0f});
        // The input component sits on an object of its own, so it outlives the controllers that
        // tests create and destroy, and its values carry over from one case to the next.
        input = &engine.world().createObject("Player").addComponent<PlayerInput>();
    }

    // The raw pointer is taken before the move because the engine owns the store afterwards; tests
    // use it to change settings while the engine runs, and it is valid as long as `engine` is.
    TouchInput& installTouches() {
        auto memory = std::make_unique<MemoryStore>();
        store = memory.get();
        engine.install<SettingsStore>(std::move(memory));
        installUi(engine);
        return *engine.service<TouchInput>();
    }

    GameObject& element(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size) {
        GameObject& o = engine.world().createObject(name, &parent);
        auto& rect = o.addComponent<RectTransform>();
        // Both anchors on one point mean the element does not stretch with its parent, so
        // `sizeDelta` is its whole size.
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = size;
        o.addComponent<Image>();
        return o;
    }

    // The controller wakes with whatever sensitivity is stored by then.
    MobleInputController& controller(bool withStick = false) {
        GameObject& o = engine.world().createObject("Input");
        // The object stays inactive until `input` and `walker` are set; adding the component to an
        // active object would wake it before they were.
        o.setActive(false);
        auto& c = o.addComponent<MobleInputController>();
        c.input = input;
        if (withStick) c.walker = stick;
        o.setActive(true);
        return c;
    }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(frameTime);
    }

    Engine engine;
    MemoryStore* store = nullptr;
    TouchInput& touches;
    Joystick* stick = nullptr;
    PlayerInput* input = nullptr;
};

TEST(TouchLookRules, DeadBandGainAndSensitivityClamp) {
    struct Case {
        float delta, sensitivity, look;
    };
    // The dead band includes its edge: 0.1 still gives 0. Past it the whole delta counts, not just
    // the excess, so 0.11 gives 0.0088, and 20 at sensitivity 0.5 gives 20 × 0.08 × 0.5 = 0.8.
    const Case cases[] = {
        {0.05f, 1.0f, 0.0f},          {0.1f, 1.0f, 0.0f},  {-0.1f, 1.0f, 0.0f},
        {0.11f, 1.0f, 0.11f * 0.08f}, {20.0f, 0.5f, 0.8f}, {-20.0f, 0.5f, -0.8f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(touch_look::lookAxis(c.delta, c.sensitivity), c.look) << c.delta;

    struct Clamp {
        float stored, used;
    };
    const Clamp clamps[] = {{0.05f, 0.2f}, {3.0f, 1.0f}, {0.5f, 0.5f}, {0.2f, 0.2f}, {-1.0f, 0.2f}};
    for (const Clamp& c : clamps) EXPECT_FLOAT_EQ(touch_look::clampSensitivity(c.stored), c.used) << c.stored;
    // NaN fails every ordered comparison, so a clamp written the wrong way round would let it
    // through and spoil each look value after it; it has to come out as the lower end.
    EXPECT_FLOAT_EQ(touch_look::clampSensitivity(std::numeric_limits<float>::quiet_NaN()), 0.2f);
}

TEST(TouchLookRules, TheDeltaIsRescaledToTheFrameAndAnUnknownRatioCountsAsOne) {
    const glm::vec2 d{20.0f, -8.0f};
    EXPECT_EQ(touch_look::correctedDelta(d, 0.02f, 0.02f), d);
    // The frame time over the time since the last report is 0.02 / 0.08 = 0.25, so (20, -8)
    // becomes (5, -2). The two calls below would divide by zero, giving infinity and NaN, and must
    // leave the delta as it is.
    EXPECT_EQ(touch_look::correctedDelta(d, 0.02f, 0.08f), d * 0.25f) << "a move reported after a rest";
    EXPECT_EQ(touch_look::correctedDelta(d, 0.02f, 0.0f), d) << "no time since the last report";
    EXPECT_EQ(touch_look::correctedDelta(d, 0.0f, 0.0f), d) << "0 / 0";
}

TEST_F(TouchInputTest, TheStoredSensitivityIsReadWhenTheControllerWakes) {
    struct Case {
        const char* what;
        bool stored;
        float value, used;
    };
    // The value of the first row is never written, since `stored` is false; it shows the default
    // of 0.5 used when the key is absent.
    const Case cases[] = {{"never set", false, 0.0f, 0.5f},
                          {"too low", true, 0.05f, 0.2f},
                          {"too high", true, 3.0f, 1.0f},
                          {"in range", true, 0.7f, 0.7f}};
    for (const Case& c : cases) {
        store->deleteAll();
        if (c.stored) store->setFloat("Sensitivity", c.value);
        EXPECT_FLOAT_EQ(controller().currentSensitivity(), c.used) << c.what;
    }
}

TEST_F(TouchInputTest, ADragOnOpenScreenTurnsTheViewOutsideTheDeadBand) {
    controller();
    touches.fingerDown(0, openScreen);
    // The press gets a frame of its own, so the move that follows is one frame old, its time ratio
    // is 1 and all 20 px count.
    frames();
    touches.fingerMove(0, openScreen + glm::vec2(20.0f, -10.0f));
    frames();
    EXPECT_NEAR(input->lookX, 0.8f, 1e-4f) << "20 px × 0.08 × 0.5";
    EXPECT_NEAR(input->lookY, -0.4f, 1e-4f);

    frames();
    EXPECT_EQ(input->lookX, 0.0f) << "a finger resting still turns the view no further: a drag counts once";
    EXPECT_EQ(input->lookY, 0.0f);

    // Positions are absolute, so the step from the previous move is just 0.05 px on each axis,
    // under the 0.1 band.
    touches.fingerMove(0, openScreen + glm::vec2(20.05f, -10.05f));
    frames();
    EXPECT_EQ(input->lookX, 0.0f) << "a drag inside the dead band";
    EXPECT_EQ(input->lookY, 0.0f);

    // This move is well outside the band, about 20 px across and 10 px up, so the view is turning
    // when the finger lifts and the zeros below come from the release.
    touches.fingerMove(0, openScreen + glm::vec2(40.0f, 0.0f));
    frames();
    touches.fingerUp(0, openScreen + glm::vec2(40.0f, 0.0f));
    frames();
    EXPECT_EQ(input->lookX, 0.0f) << "lifting the finger lets go of the view";
    EXPECT_EQ(input->lookY, 0.0f);
}

TEST_F(TouchInputTest, AMoveAfterARestCountsOnlyTheFramesShare) {
    controller();
    touches.fingerDown(0, openScreen);
    frames(4);  // down, then three frames at rest
    // Without the rescaling these 40 px would read 40 × 0.08 × 0.5 = 1.6 instead of 0.4, and the
    // view would jump after each rest.
    touches.fingerMove(0, openScreen + glm::vec2(40.0f, 0.0f));
    frames();
    // The 40 px were reported over four frames: one frame's share is 10 px.
    EXPECT_NEAR(input->lookX, 10.0f * 0.08f * 0.5f, 1e-3f);
}

TEST_F(TouchInputTest, TheLastFingerOffTheControlsTurnsTheView) {
    struct Case {
        const char* what;
        glm::vec2 first, second;
        bool turns;
    };
    const Case cases[] = {
        {"stick held, second finger on open screen", stickCentre, openScreen, true},
        {"fire held, second finger over the look area", fireButtonAt, lookAreaAt, true},
        {"both fingers on controls", stickCentre, fireButtonAt, false},
    };
    controller();
    for (const Case& c : cases) {
        // The input component is shared by the cases, so the look left by the previous one is
        // cleared; otherwise a stale value could pass or fail the next.
        input->lookX = input->lookY = 0.0f;
        touches.fingerDown(0, c.first);
        touches.fingerDown(1, c.second);
        frames();
        // The first finger moves only up and the second only sideways, so the axis that changes
        // tells which finger was counted: the second gives lookX = -25 × 0.08 × 0.5 = -1, and any
        // lookY would be the first's.
        touches.fingerMove(0, c.first + glm::vec2(0.0f, 30.0f));
        touches.fingerMove(1, c.second + glm::vec2(-25.0f, 0.0f));
        frames();
        if (c.turns) {
            EXPECT_NEAR(input->lookX, -25.0f * 0.08f * 0.5f, 1e-4f) << c.what;
            EXPECT_EQ(input->lookY, 0.0f) << c.what << ": the finger on the control does not count";
        } else {
            EXPECT_EQ(input->lookX, 0.0f) << c.what;
            EXPECT_EQ(input->lookY, 0.0f) << c.what;
        }
        touches.fingerUp(0, c.first);
        touches.fingerUp(1, c.second);
        // The same finger numbers are pressed again by the next case, so the releases are played
        // out first.
        frames(2);
    }
}

TEST_F(TouchInputTest, TheStickDrivesWalkingAndSprint) {
    controller(true);
    struct Case {
        glm::vec2 offset;
        float moveX, moveY;
        bool sprint;
    };
    // Travel is twice the stick's push: (50, 50) over the radius of 100 is 0.5 each way and gives
    // 1, and -80 gives -1.6. A full push forward or back sprints; the half push and the sideways
    // one do not.
    const Case cases[] = {{{0.0f, 100.0f}, 0.0f, 2.0f, true},
                          {{0.0f, -100.0f}, 0.0f, -2.0f, true},
                          {{50.0f, 50.0f}, 1.0f, 1.0f, false},
                          {{-80.0f, 0.0f}, -1.6f, 0.0f, false}};
    for (const Case& c : cases) {
        touches.fingerDown(0, stickCentre);
        frames();
        touches.fingerMove(0, stickCentre + c.offset);
        frames();
        EXPECT_NEAR(input->moveX, c.moveX, 1e-4f);
        EXPECT_NEAR(input->moveY, c.moveY, 1e-4f);
        EXPECT_EQ(input->sprint, c.sprint) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(input->lookX, 0.0f) << "the stick's finger never turns the view";
        touches.fingerUp(0, stickCentre + c.offset);
        frames(2);
    }
    EXPECT_EQ(input->moveY, 0.0f) << "a released stick stops the walk";
}

TEST_F(TouchInputTest, ReleasingRunEasesTheWalkOutAndHidingResetsTheLook) {
    MobleInputController& c = controller();
    c.runBtnPressed();
    EXPECT_TRUE(input->sprint);
    EXPECT_EQ(input->moveY, 1.0f);
    c.runBtnUnPressed();
    EXPECT_FALSE(input->sprint);
    frames(3);
    // Sprint drops at once, but the walk falls by 5 per second: three frames take 0.5 off and
    // leave 0.5. Five more would carry it to about -0.33, so the check for 0 below also proves
    // that the ease stops there instead of walking backwards.
    EXPECT_NEAR(input->moveY, 1.0f - 3.0f * 5.0f * frameTime, 1e-4f);
    frames(5);
    EXPECT_EQ(input->moveY, 0.0f);

    input->lookX = 0.5f;
    input->lookY = -0.5f;
    // No frame runs between setting the look and reading it back, so the zeros come from the
    // deactivation itself. Without that reset a hidden controller would leave the view turning.
    c.gameObject().setActive(false);
    EXPECT_EQ(input->lookX, 0.0f);
    EXPECT_EQ(input->lookY, 0.0f);
}

TEST_F(TouchInputTest, ButtonFlags) {
    MobleInputController& c = controller();
    c.zoomBtnOnClick();
    EXPECT_TRUE(input->zoom);
    c.zoomBtnOnClick();
    EXPECT_FALSE(input->zoom);
    c.walkBtnPreseed();
    EXPECT_EQ(input->moveY, 1.0f);
    // Unlike the run button, releasing walk stops at once, with no frame played in between.
    c.walkBtnUnPressed();
    EXPECT_EQ(input->moveY, 0.0f);
    c.selectGrenade();
    EXPECT_TRUE(input->grenade);
    c.deselectGrenade();
    EXPECT_FALSE(input->grenade);

    c.selectNextGrenade();
    EXPECT_TRUE(input->nextGrenade);
    // The pulse is checked after two frames and after four because the third falls right on 0.1 s,
    // where rounding would decide the result.
    frames(2);  // 0.067 s
    EXPECT_TRUE(input->nextGrenade);
    frames(2);  // 0.133 s
    EXPECT_FALSE(input->nextGrenade) << "held for 0.1 s only";
}

TEST_F(TouchInputTest, WithoutAnInputComponentNothingHappens) {
    GameObject& o = engine.world().createObject("Input");
    // Its `input` is left unassigned, so the button calls and the frames with a finger down must
    // do nothing; the fixture's own component shows that nothing reached it by another way.
    MobleInputController& c = o.addComponent<MobleInputController>();
    c.walkBtnPreseed();
    c.runBtnUnPressed();
    c.selectNextGrenade();
    touches.fingerDown(0, openScreen);
    frames(3);
    EXPECT_EQ(input->moveY, 0.0f);
    EXPECT_FALSE(input->nextGrenade);
}

// The desktop's devices through the same controller: keys and the gamepad's stick walk (sprinting
// only with sprint held), the mouse and the look stick turn the view at the stored sensitivity.
class DeviceInputTest : public TouchInputTest {
protected:
    // The base constructor has already set up the engine, the store and the touches by the time
    // the look input is installed on that same engine.
    DeviceInputTest() : look(installLookInput(engine)) {}
    LookInput& look;
};

TEST(DeviceLookRules, KeysAndSticksWalkAndSprintOnlyWithSprintHeld) {
    struct Case {
        const char* what;
        glm::vec2 move;
        bool sprint;
        glm::vec2 travel;
    };
    // Without sprint, forward is capped at 0.9 rather than scaled: a full push gives 0.9 while 0.5
    // stays 0.5. With sprint held, any push forward or back goes to the full 1, as -0.5 becomes
    // -1, and pure strafing is left alone.
    const Case cases[] = {
        {"forward", {0.0f, 1.0f}, false, {0.0f, 0.9f}},
        {"forward, sprinting", {0.0f, 1.0f}, true, {0.0f, 1.0f}},
        {"back, sprinting", {0.0f, -0.5f}, true, {0.0f, -1.0f}},
        {"strafing with sprint held does not sprint", {1.0f, 0.0f}, true, {1.0f, 0.0f}},
        {"half a stick", {0.3f, 0.5f}, false, {0.3f, 0.5f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 t = device_look::moveTravel(c.move, c.sprint);
        EXPECT_FLOAT_EQ(t.x, c.travel.x) << c.what;
        EXPECT_FLOAT_EQ(t.y, c.travel.y) << c.what;
    }
    const glm::vec2 mouse = device_look::look({20.0f, -10.0f}, {0.0f, 0.0f}, frameTime, 0.5f);
    EXPECT_NEAR(mouse.x, 0.8f, 1e-5f) << "one pixel of mouse turns as one pixel of drag: 20 × 0.08 × 0.5";
    EXPECT_NEAR(mouse.y, -0.4f, 1e-5f);
    // A look stick held at full turns like 1800 px of drag per second: 60 px in this frame, or 60
    // × 0.08 = 4.8 at sensitivity 1.
    const glm::vec2 stick = device_look::look({0.0f, 0.0f}, {1.0f, 0.0f}, frameTime, 1.0f);
    EXPECT_NEAR(stick.x, 1800.0f * frameTime * 0.08f, 1e-4f);
    EXPECT_EQ(device_look::look({20.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, 1.0f), glm::vec2(0.0f)) << "paused";
}

TEST_F(DeviceInputTest, KeysWalkTheSameFlagsAsTheStick) {
    controller(true);
    look.setDirection(MoveDirection::Forward, true);
    frames();
    // The controller doubles the travel, so the 0.9 cap becomes 1.8. The on-screen stick is wired
    // too but at rest, and its zero must not overwrite the keys.
    EXPECT_NEAR(input->moveY, 1.8f, 1e-5f) << "a full walk (past 1), short of the stick's sprint";
    EXPECT_FALSE(input->sprint);
    look.setButton(LookButton::Sprint, InputSource::Keys, true);
    look.setDirection(MoveDirection::Left, true);
    frames();
    EXPECT_TRUE(input->sprint);
    EXPECT_NEAR(input->moveY, 2.0f, 1e-5f);
    EXPECT_LT(input->moveX, 0.0f);
    look.releaseAll();
    frames();
    EXPECT_EQ(input->moveX, 0.0f);
    EXPECT_EQ(input->moveY, 0.0f);
    EXPECT_FALSE(input->sprint);
}

TEST_F(DeviceInputTest, MouseMotionTurnsTheViewOnceAndAFingerDragAddsToIt) {
    controller();
    look.addLookDelta({20.0f, 0.0f});
    frames();
    EXPECT_NEAR(input->lookX, 0.8f, 1e-5f);
    frames();
    EXPECT_EQ(input->lookX, 0.0f) << "the mouse held still turns nothing";

    touches.fingerDown(0, openScreen);
    frames();
    touches.fingerMove(0, openScreen + glm::vec2(20.0f, 0.0f));
    look.addLookDelta({10.0f, 0.0f});
    frames();
    // Both sources are summed within the frame: 30 px × 0.08 × 0.5 = 1.2. They weigh the same here
    // because no mouse sensitivity is stored.
    EXPECT_NEAR(input->lookX, (20.0f + 10.0f) * 0.08f * 0.5f, 1e-4f);
}

TEST_F(DeviceInputTest, TheSettingsMouseSensitivityAndInvertYDriveTheMouseLook) {
    struct Case {
        const char* what;
        std::optional<float> mouseSensitivity;
        std::optional<int> invertY;
        glm::vec2 look;  // of 20 px right and 10 px up, at the default look sensitivity (0.5)
    };
    // Against a finger's 0.8 for 20 px, a stored 0 scales the mouse by 0.25, 0.5 by 1 and 1 by
    // 1.75. Inversion flips the vertical axis alone.
    const Case cases[] = {
        {"never set: as a finger's drag", {}, {}, {0.8f, 0.4f}},
        {"lowest", 0.0f, 0, {0.2f, 0.1f}},
        {"highest", 1.0f, 0, {1.4f, 0.7f}},
        {"inverted", 0.5f, 1, {0.8f, -0.4f}},
        {"stored past the slider: its end, with a log line", 7.0f, 0, {1.4f, 0.7f}},
        {"an invert-Y that is neither 0 nor 1 counts as on", 0.5f, 5, {0.8f, -0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->deleteKey("MouseSensitivity");
        store->deleteKey("InvertY");
        if (c.mouseSensitivity) store->setFloat("MouseSensitivity", *c.mouseSensitivity);
        if (c.invertY) store->setInt("InvertY", *c.invertY);
        MobleInputController& mouse = controller();
        look.addLookDelta({20.0f, 10.0f});
        frames();
        EXPECT_NEAR(input->lookX, c.look.x, 1e-5f);
        EXPECT_NEAR(input->lookY, c.look.y, 1e-5f);
        // Each case needs a controller that wakes with its own settings; the old one is destroyed,
        // and a frame played, so that two never drive the same input.
        engine.world().destroy(mouse.gameObject());
        frames();
    }
    // The last case left InvertY at 5 in the store, so this controller wakes with the mouse
    // inverted, which is what makes the upright drag below worth checking.
    controller();
    // The finger's drag keeps its own sensitivity and is never inverted.
    touches.fingerDown(0, openScreen);
    frames();
    touches.fingerMove(0, openScreen + glm::vec2(0.0f, 20.0f));
    frames();
    EXPECT_NEAR(input->lookY, 20.0f * 0.08f * 0.5f, 1e-4f);
}

TEST_F(DeviceInputTest, AStoredSensitivityTheSliderCannotLeaveIsClampedAndSaidOnce) {
    struct Case {
        const char* what;
        float stored, touch, look;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The touch value is held to 0.2..1 and the other to 0.5..3. Infinities go to the end on their
    // side, but a stored NaN falls back to the default 0.5, unlike in clampSensitivity, and the
    // matching look value is the middle, 0.5 + 0.5 × 2.5 = 1.75.
    const Case cases[] = {
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.5f, 1.75f},
        {"infinite", inf, 1.0f, 3.0f},
        {"minus infinity", -inf, 0.2f, 0.5f},
        {"huge", 1e30f, 1.0f, 3.0f},
        {"negative", -2.0f, 0.2f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->setFloat("Sensitivity", c.stored);
        // The log is emptied before the controller wakes, so the count below covers this case
        // alone.
        Log::clear();
        MobleInputController& touch = controller();
        EXPECT_FLOAT_EQ(touch.currentSensitivity(), c.touch);
        EXPECT_FLOAT_EQ(storedLookSensitivity(), c.look);
        EXPECT_TRUE(Log::contains("is outside 0..1")) << "said in the log";
        // The stored value is read a second time, which must not log it again. The search text
        // starts with the controller's name so that lines from other readers of the setting are
        // not counted.
        touch.updateSensitivity();
        const auto said = std::count_if(Log::lines().begin(), Log::lines().end(), [](const std::string& l) {
            return l.find("MobleInputController: the stored") != std::string::npos;
        });
        EXPECT_EQ(said, 1) << "said once by the controller";
        look.addLookDelta({20.0f, 20.0f});
        frames();
        // A NaN or infinite sensitivity would spread through the multiplication into the view's
        // angles, so the look is checked after a real mouse move on both axes.
        EXPECT_TRUE(std::isfinite(input->lookX) && std::isfinite(input->lookY));
        engine.world().destroy(touch.gameObject());
        frames();
    }
}

}  // namespace
}  // namespace aegis::game
