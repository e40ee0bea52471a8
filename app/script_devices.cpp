/*
 * Feeds a script's keys, mouse and gamepad to the engine's input services. Each call changes
 * device state at once and runs no frame, so the caller has to run one before the game can react.
 * The pointer position and the gamepad's axes are kept between calls, and the first use of the
 * mouse changes how the interface gets its presses.
 */
#include "app/script_devices.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/keyboard.h"
#include "engine/input/screen.h"
#include "engine/platform/window/look_input.h"
#include "engine/ui/event_system.h"

namespace aegis::app {

// The pointer starts in the middle of the screen, or of a default Screen's size when the engine
// has no such service.
ScriptDevices::ScriptDevices(Engine& engine) : engine_(engine), mouse_(engine, nullptr) {
    const Screen* screen = engine.service<Screen>();
    pointer_ = (screen ? screen->size() : Screen().size()) * 0.5f;
}

void ScriptDevices::key(std::string_view keyName, bool down) {
    const std::string name = Keyboard::normalise(keyName);
    // The keyboard gets each key, bound or not; the bindings below come on top of that.
    if (auto* keyboard = engine_.service<Keyboard>()) down ? keyboard->keyDown(name) : keyboard->keyUp(name);
    const KeyBinding binding = keyBindingOf(name);
    // Toggles on the press alone, so a tap changes mouse look once and not twice.
    if (binding.togglesMouseLook && down) {
        takeOverMouse();
        mouse_.setMouseLook(!mouse_.mouseLook(), pointer_);
    }
    auto* look = engine_.service<LookInput>();
    if (!look) return;
    if (binding.button) look->setButton(*binding.button, InputSource::Keys, down);
    if (binding.direction) look->setDirection(*binding.direction, down);
}

// Done once, at the first mouse use, so a script without a mouse leaves the interface's routing
// alone.
void ScriptDevices::takeOverMouse() {
    if (mouseUsed_) return;
    mouseUsed_ = true;
    // As in the window: the left button is finger 0, so the interface must not route it again.
    if (auto* events = engine_.service<EventSystem>()) events->setRoutesMouse(false);
}

void ScriptDevices::mouseMove(glm::vec2 pixels) {
    takeOverMouse();
    // While the mouse is captured the pointer stays put. Otherwise it moves and stops at the
    // edges: on a 1280x720 screen it starts at 640, 360, and a move of 700 to the right ends at
    // 1280.
    if (!mouse_.captured()) {
        const Screen* screen = engine_.service<Screen>();
        const glm::vec2 size = screen ? screen->size() : Screen().size();
        pointer_ = glm::clamp(pointer_ + pixels, glm::vec2(0.0f), size);
    }
    mouse_.motion(pixels, pointer_);
}

std::string ScriptDevices::mouseButton(std::string_view name, bool down) {
    MouseButton which;
    if (name == "left")
        which = MouseButton::Left;
    else if (name == "right")
        which = MouseButton::Right;
    else if (name == "middle")
        which = MouseButton::Middle;
    else
        return "mouse-button takes left, right or middle, got '" + std::string(name) + "'";
    takeOverMouse();
    mouse_.button(which, down, pointer_);
    return {};
}

std::string ScriptDevices::padAxis(std::string_view name, float value) {
    const auto axis = padAxisNamed(name);
    if (!axis)
        return "pad-axis takes leftx, lefty, rightx, righty, lefttrigger or righttrigger, got '" + std::string(name) +
               "'";
    auto* look = engine_.service<LookInput>();
    if (!look) return "this build has no look input";
    pad_.setAxis(*axis, value, *look);
    // A script sets one axis per command, so both sticks are sent again from pad_, which holds the
    // other axes' earlier values.
    look->setMoveStick(pad_.moveStick());
    look->setLookStick(pad_.lookStick());
    return {};
}

std::string ScriptDevices::padButton(std::string_view name, bool down) {
    // The name is checked before the service, so a misspelt button is reported as such even
    // without look input.
    const auto button = padButtonBinding(name);
    if (!button)
        return "pad-button takes a, b, x, y, start, leftstick or rightshoulder, got '" + std::string(name) + "'";
    auto* look = engine_.service<LookInput>();
    if (!look) return "this build has no look input";
    look->setButton(*button, InputSource::Gamepad, down);
    return {};
}

}  // namespace aegis::app
