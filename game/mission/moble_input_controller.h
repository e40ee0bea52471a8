#pragma once
// The phone's touch screen as the player's input: the movement stick drives walking and sprinting, a
// finger dragged outside the on-screen controls turns the view, and a few HUD buttons set single
// input flags. The desktop's devices (keys, mouse, gamepad sticks, through the engine's LookInput)
// add their movement and look here too, so every device reaches the player through one path.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/player/look_sensitivity.h"

namespace aegis {
class Joystick;
struct Touch;
}  // namespace aegis

namespace aegis::game {

class PlayerInput;

// The look rules, apart from the controller so they can be checked on their own.
namespace touch_look {
inline constexpr float deadBand = 0.1f;
inline constexpr float gain = 0.08f;
inline constexpr float minSensitivity = 0.2f;
inline constexpr float maxSensitivity = 1.0f;

// The stored sensitivity brought into the range the look gain allows.
float clampSensitivity(float stored);
// The touch's movement rescaled to this frame: a finger reported over a longer span than the
// frame moves the view only by the frame's share of it.
glm::vec2 correctedDelta(glm::vec2 deltaPosition, float frameTime, float touchDeltaTime);
// One look axis from one axis of the corrected delta: nothing inside the dead band.
float lookAxis(float delta, float sensitivity);
}  // namespace touch_look

// The desktop devices' share of movement and look.
namespace device_look {
// One pixel of mouse motion turns the view as far as one pixel of a finger's drag.
inline constexpr float mouseGain = touch_look::gain;
// A look stick held fully over turns the view as a drag of this many pixels a second would.
inline constexpr float stickPixelsPerSecond = 1800.0f;
// Keys and sticks walk; they sprint (past the touch stick's 0.9) only while sprint is held.
inline constexpr float walkTravel = 0.9f;

// The settings screen's mouse sensitivity (stored 0..1) and invert-Y: the mouse's pixels count
// 0.25 to 1.75 times (1 at the default 0.5); invert-Y turns the mouse's and the look stick's up into
// looking down. The touch drag keeps to its own sensitivity and is never inverted.
struct DeviceLookSettings {
    float mouseScale = 1.0f;
    bool invertY = false;
};
constexpr float mouseScaleFor(float storedMouseSensitivity) { return 0.25f + storedMouseSensitivity * 1.5f; }

// The stick travel (-1..1 each axis) that the devices' movement stands for.
glm::vec2 moveTravel(glm::vec2 move, bool sprintHeld);
// The look axes of this frame's mouse motion (pixels) and look stick (-1..1) at a sensitivity.
glm::vec2 look(glm::vec2 mousePixels, glm::vec2 stick, float frameTime, float sensitivity,
               DeviceLookSettings settings = {});
}  // namespace device_look

class MobleInputController : public Component {
public:
    Ref<PlayerInput> input;
    Ref<Joystick> walker;

    void awake() override;
    void update() override;
    void onDisable() override;

    // Reads the look sensitivity, and the mouse's sensitivity and invert-Y, from the settings again.
    void updateSensitivity();
    float currentSensitivity() const { return sensitivity; }

    void zoomBtnOnClick();
    void walkBtnPreseed();
    void walkBtnUnPressed();
    void runBtnPressed();
    void runBtnUnPressed();
    void selectGrenade();
    void deselectGrenade();
    void selectNextGrenade();
    void disableSelectGrenade();

private:
    void readStick();
    void readLook();
    // Whether the finger rests on a widget that is a control (the look area is not one).
    bool isOverControl(const Touch& touch) const;
    Routine easeWalkOut();
    glm::vec2 touchLook();

    float sensitivity = 1.0f;
    device_look::DeviceLookSettings deviceLook_;
    StoredSensitivityReader sensitivityReader_;
};

}  // namespace aegis::game
