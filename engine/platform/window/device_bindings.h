#pragma once
// What each key and each gamepad control does in the game, by name, with no SDL in sight: the window
// maps its events through these tables, and the scripted driver feeds the same names, so a script's
// `key w down` or `pad-button a down` does exactly what the device does. See docs/controls.md.
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/platform/window/look_input.h"

namespace aegis {

// What a key (by the Keyboard's name: "w", "space", "ctrl", "escape", "up", ...) does besides
// reaching the Keyboard.
struct KeyBinding {
    std::optional<LookButton> button;        // held on the look input while the key is down
    std::optional<MoveDirection> direction;  // movement while the key is down
    bool togglesMouseLook = false;           // M
};
KeyBinding keyBindingOf(std::string_view keyName);

// A gamepad's button by its controller name ("a", "b", "x", "y", "start", "leftstick",
// "rightshoulder", ...); none for the buttons the game leaves alone.
std::optional<LookButton> padButtonBinding(std::string_view buttonName);

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
// "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
std::optional<PadAxis> padAxisNamed(std::string_view axisName);

// A stick axis from -1..1 with the dead zone around the centre cut out, so past it the stick still
// reaches every speed from the slowest up.
float stickFromTravel(float travel);
inline constexpr float triggerThreshold = 1.0f / 3.0f;  // a trigger pulled past this is held

// One gamepad's sticks and triggers as they feed the look input. Axes are -1..1 with x right and
// y forward / up; triggers 0..1.
class PadState {
public:
    // Records the axis and feeds the look input (triggers hold fire and zoom).
    void setAxis(PadAxis axis, float value, LookInput& look);
    glm::vec2 moveStick() const { return move_; }
    glm::vec2 lookStick() const { return look_; }

private:
    glm::vec2 move_{0.0f}, look_{0.0f};
};

}  // namespace aegis
