#pragma once
// The desktop devices as a driver script plays them: keys, a mouse and one gamepad, fed to the game
// through the same tables and routing the window uses (device_bindings.h, MouseRouter), so a script
// moves, looks and fires as a player at the keyboard or the gamepad would.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/platform/window/device_bindings.h"
#include "engine/platform/window/mouse_router.h"

namespace aegis {
class Engine;
}

namespace aegis::app {

class ScriptDevices {
public:
    explicit ScriptDevices(Engine& engine);

    // Each returns an error for a name it does not know, else empty. Nothing runs a frame here.
    void key(std::string_view keyName, bool down);
    // Pixels, x right and y up: the view turns while the mouse is captured; else the pointer moves.
    void mouseMove(glm::vec2 pixels);
    std::string mouseButton(std::string_view name, bool down);
    // Sticks -1..1 (y forward / up), triggers 0..1.
    std::string padAxis(std::string_view name, float value);
    std::string padButton(std::string_view name, bool down);

private:
    void takeOverMouse();

    Engine& engine_;
    MouseRouter mouse_;
    PadState pad_;
    glm::vec2 pointer_{0.0f};
    bool mouseUsed_ = false;
};

}  // namespace aegis::app
