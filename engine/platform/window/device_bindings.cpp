/*
 * Translates control names into game actions and raw axis travel into stick values. The lookups
 * are pure and match names exactly, in lower case; a name they don't know gives an empty result,
 * not an error. PadState keeps the stick positions for its owner to read and pass on, while
 * triggers go straight to the LookInput.
 */
#include "engine/platform/window/device_bindings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace aegis {

KeyBinding keyBindingOf(std::string_view k) {
    KeyBinding b;
    if (k == "w" || k == "up")
        b.direction = MoveDirection::Forward;
    else if (k == "s" || k == "down")
        b.direction = MoveDirection::Back;
    else if (k == "q" || k == "left")
        b.direction = MoveDirection::Left;
    else if (k == "e" || k == "right")
        b.direction = MoveDirection::Right;
    else if (k == "space")
        b.button = LookButton::Jump;
    else if (k == "ctrl")
        b.button = LookButton::Crouch;
    else if (k == "shift")
        b.button = LookButton::Sprint;
    else if (k == "r")
        b.button = LookButton::Reload;
    else if (k == "g")
        b.button = LookButton::Grenade;
    else if (k == "f")
        b.button = LookButton::Flashbang;
    else if (k == "escape")
        b.button = LookButton::Pause;
    else if (k == "m")
        b.togglesMouseLook = true;
    return b;
}

std::optional<LookButton> padButtonBinding(std::string_view n) {
    if (n == "a") return LookButton::Jump;
    if (n == "b") return LookButton::Crouch;
    if (n == "x") return LookButton::Reload;
    if (n == "y") return LookButton::Grenade;
    if (n == "rightshoulder") return LookButton::Flashbang;
    if (n == "leftstick") return LookButton::Sprint;
    if (n == "start") return LookButton::Pause;
    return std::nullopt;
}

std::optional<PadAxis> padAxisNamed(std::string_view n) {
    if (n == "leftx") return PadAxis::LeftX;
    if (n == "lefty") return PadAxis::LeftY;
    if (n == "rightx") return PadAxis::RightX;
    if (n == "righty") return PadAxis::RightY;
    if (n == "lefttrigger") return PadAxis::LeftTrigger;
    if (n == "righttrigger") return PadAxis::RightTrigger;
    return std::nullopt;
}

// Travel past the dead zone is stretched back over the full range: 0.575 gives (0.575 - 0.15) /
// 0.85 = 0.5, and 1 still gives 1.
float stickFromTravel(float travel) {
    constexpr float deadZone = 0.15f;
    // A NaN would slip through both the clamp and the dead zone test, since its comparisons are
    // false.
    if (!std::isfinite(travel)) return 0.0f;
    const float v = std::clamp(travel, -1.0f, 1.0f);
    if (std::fabs(v) < deadZone) return 0.0f;
    // The sign is put back last because the scaling works on the size alone.
    return std::copysign((std::fabs(v) - deadZone) / (1.0f - deadZone), v);
}

void PadState::setAxis(PadAxis axis, float value, LookInput& look) {
    switch (axis) {
    case PadAxis::LeftX: move_.x = stickFromTravel(value); break;
    case PadAxis::LeftY: move_.y = stickFromTravel(value); break;
    case PadAxis::RightX: look_.x = stickFromTravel(value); break;
    case PadAxis::RightY: look_.y = stickFromTravel(value); break;
    case PadAxis::RightTrigger:
        // Fire is held under the Gamepad source only, so letting the trigger go leaves a mouse
        // button's hold in place.
        look.setButton(LookButton::Fire, InputSource::Gamepad, value > triggerThreshold);
        return;
    case PadAxis::LeftTrigger: look.setButton(LookButton::Zoom, InputSource::Gamepad, value > triggerThreshold); return;
    }
}

}  // namespace aegis
