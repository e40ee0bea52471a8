// The look input: what the keys, the mouse and a gamepad feed between frames, as the game reads it.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/window/gamepads.h"
#include "engine/platform/window/look_input.h"

namespace aegis {
namespace {

// Feeding only takes effect at beginFrame, so a press and a release that both arrive before one
// frame are spread over two: the first reports the press and a held button, the second the
// release. Taking just the latest state would lose the tap. By the third frame both edges are
// gone.
TEST(WindowLookInput, ATapBetweenFramesIsPressedThenReleased) {
    LookInput look;
    look.setButton(LookButton::Jump, InputSource::Keys, true);
    look.setButton(LookButton::Jump, InputSource::Keys, false);
    look.beginFrame();
    EXPECT_TRUE(look.wasPressed(LookButton::Jump));
    EXPECT_TRUE(look.isHeld(LookButton::Jump));
    look.beginFrame();
    EXPECT_TRUE(look.wasReleased(LookButton::Jump));
    EXPECT_FALSE(look.isHeld(LookButton::Jump));
    look.beginFrame();
    EXPECT_FALSE(look.wasReleased(LookButton::Jump));
    EXPECT_FALSE(look.wasPressed(LookButton::Fire));
}

TEST(WindowLookInput, AButtonHeldByTwoDevicesStaysHeldUntilBothLetGo) {
    LookInput look;
    look.setButton(LookButton::Fire, InputSource::Mouse, true);
    look.beginFrame();
    look.setButton(LookButton::Fire, InputSource::Gamepad, true);
    look.beginFrame();
    // A press is an edge of the devices taken together, so a second device joining a button
    // already down must not fire it again.
    EXPECT_FALSE(look.wasPressed(LookButton::Fire)) << "already held by the mouse";
    look.setButton(LookButton::Fire, InputSource::Mouse, false);
    look.beginFrame();
    EXPECT_TRUE(look.isHeld(LookButton::Fire));
    look.setButton(LookButton::Fire, InputSource::Gamepad, false);
    look.beginFrame();
    EXPECT_TRUE(look.wasReleased(LookButton::Fire));
}

TEST(WindowLookInput, MoveAddsKeysAndStickAndNeverExceedsOne) {
    LookInput look;
    look.setDirection(MoveDirection::Forward, true);
    look.setDirection(MoveDirection::Right, true);
    look.beginFrame();
    // Forward and right together would give (1, 1), about 1.414 long; scaled back to length 1,
    // each axis holds about 0.707.
    EXPECT_NEAR(glm::length(look.move()), 1.0f, 1e-5f);
    EXPECT_NEAR(look.move().x, look.move().y, 1e-5f);
    EXPECT_GT(look.move().y, 0.0f);

    look.setDirection(MoveDirection::Right, false);
    look.setDirection(MoveDirection::Left, true);
    look.beginFrame();
    EXPECT_LT(look.move().x, 0.0f);

    // Clears the keys still held from the steps above, so that the stick alone decides the move.
    // Its length of 0.5 is under one and passes through unscaled.
    look.releaseAll();
    look.setMoveStick({0.0f, -0.5f});
    look.beginFrame();
    EXPECT_NEAR(look.move().x, 0.0f, 1e-6f);
    EXPECT_NEAR(look.move().y, -0.5f, 1e-6f);
}

TEST(WindowLookInput, MouseMotionAddsUpForOneFrame) {
    LookInput look;
    look.addLookDelta({3.0f, -1.0f});
    look.addLookDelta({2.0f, 4.0f});
    look.setLookStick({0.25f, 0.0f});
    look.beginFrame();
    EXPECT_EQ(look.lookDelta(), glm::vec2(5.0f, 3.0f));
    EXPECT_EQ(look.lookStick(), glm::vec2(0.25f, 0.0f));
    // Nothing new was fed: motion is used up by the frame that took it, while a stick is a state.
    look.beginFrame();
    EXPECT_EQ(look.lookDelta(), glm::vec2(0.0f));
    EXPECT_EQ(look.lookStick(), glm::vec2(0.25f, 0.0f)) << "a stick stays where it was left";
}

TEST(WindowLookInput, ButtonsGoByName) {
    // Relies on the enumerators running from 0 to lookButtonCount - 1 without gaps.
    for (int b = 0; b < lookButtonCount; ++b) {
        const auto button = static_cast<LookButton>(b);
        EXPECT_EQ(LookInput::buttonNamed(LookInput::nameOf(button)), button);
    }
    EXPECT_EQ(LookInput::buttonNamed("FlashBang"), LookButton::Flashbang);
    EXPECT_FALSE(LookInput::buttonNamed("dance").has_value());
}

TEST(WindowLookInput, InstalledItTurnsFeedingIntoTheFrame) {
    Engine engine;
    LookInput& look = installLookInput(engine);
    // Installing twice must hand back the same instance, or earlier references would feed an input
    // nobody reads.
    EXPECT_EQ(&installLookInput(engine), &look);
    look.setButton(LookButton::Reload, InputSource::Keys, true);
    // No beginFrame call here: the engine's frame has to make the step itself.
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(engine.service<LookInput>()->wasPressed(LookButton::Reload));
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(look.wasPressed(LookButton::Reload));
    EXPECT_TRUE(look.isHeld(LookButton::Reload));
}

TEST(WindowGamepadAxes, SticksHaveADeadZoneAndReachFullTravel) {
    // Raw values span a signed 16-bit range. 6000 of 32767 is about 0.18 of the travel, yet must
    // read below 0.1, so output climbs from the edge of the dead zone instead of jumping there.
    // Both ends reach a full 1 although the negative side has one more step.
    EXPECT_EQ(stickAxis(0), 0.0f);
    EXPECT_EQ(stickAxis(3000), 0.0f);
    EXPECT_EQ(stickAxis(-3000), 0.0f);
    EXPECT_NEAR(stickAxis(32767), 1.0f, 1e-5f);
    EXPECT_NEAR(stickAxis(-32768), -1.0f, 1e-5f);
    EXPECT_GT(stickAxis(6000), 0.0f);
    EXPECT_LT(stickAxis(6000), 0.1f) << "just past the dead zone moves slowly";
    EXPECT_FALSE(triggerHeld(2000));
    EXPECT_TRUE(triggerHeld(30000));
}

}  // namespace
}  // namespace aegis
