#include "engine/platform/window/gamepads.h"

#include <SDL.h>

#include <cmath>
#include <map>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/window/look_input.h"

namespace aegis {
namespace {

struct ControllerCloser {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using Controller = std::unique_ptr<SDL_GameController, ControllerCloser>;

std::optional<LookButton> buttonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return LookButton::Jump;
    case SDL_CONTROLLER_BUTTON_B: return LookButton::Crouch;
    case SDL_CONTROLLER_BUTTON_X: return LookButton::Reload;
    case SDL_CONTROLLER_BUTTON_Y: return LookButton::Grenade;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return LookButton::Flashbang;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return LookButton::Sprint;
    case SDL_CONTROLLER_BUTTON_START: return LookButton::Pause;
    default: return std::nullopt;
    }
}

}  // namespace

float stickAxis(std::int16_t raw) {
    constexpr float deadZone = 0.15f;
    const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    if (std::fabs(v) < deadZone) return 0.0f;
    // The dead zone is cut out, so the stick still reaches every speed from the smallest up.
    return std::copysign((std::fabs(v) - deadZone) / (1.0f - deadZone), v);
}

bool triggerHeld(std::int16_t raw) { return raw > 32767 / 3; }

struct Gamepads::Impl {
    bool subsystem = false;
    std::map<SDL_JoystickID, Controller> open;
    // Each pad's sticks, so pulling one out leaves the others' input alone.
    std::map<SDL_JoystickID, glm::vec2> moveSticks, lookSticks;

    ~Impl() {
        open.clear();  // controllers close before their subsystem
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void feedSticks(LookInput& look) const {
        glm::vec2 move{0.0f}, view{0.0f};
        for (const auto& [id, v] : moveSticks) move += v;
        for (const auto& [id, v] : lookSticks) view += v;
        look.setMoveStick(glm::clamp(move, -1.0f, 1.0f));
        look.setLookStick(glm::clamp(view, -1.0f, 1.0f));
    }
};

Gamepads::Gamepads() : impl_(std::make_unique<Impl>()) {
    impl_->subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!impl_->subsystem) Log::write(std::string("Gamepads are not available: ") + SDL_GetError());
}

Gamepads::~Gamepads() = default;

bool Gamepads::available() const { return impl_->subsystem; }

bool Gamepads::handle(const void* sdlEvent, LookInput& look) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        Controller c(SDL_GameControllerOpen(e.cdevice.which));
        if (!c) return true;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get()));
        const char* name = SDL_GameControllerName(c.get());
        Log::write(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
        impl_->open[id] = std::move(c);
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const SDL_JoystickID id = e.cdevice.which;
        impl_->open.erase(id);
        impl_->moveSticks.erase(id);
        impl_->lookSticks.erase(id);
        impl_->feedSticks(look);
        if (impl_->open.empty())
            for (int b = 0; b < lookButtonCount; ++b) look.setButton(static_cast<LookButton>(b), InputSource::Gamepad, false);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const SDL_JoystickID id = e.caxis.which;
        const float v = stickAxis(e.caxis.value);
        // SDL's stick y grows downwards; forward and up are positive in the game.
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: impl_->moveSticks[id].x = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: impl_->moveSticks[id].y = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: impl_->lookSticks[id].x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: impl_->lookSticks[id].y = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: look.setButton(LookButton::Fire, InputSource::Gamepad, triggerHeld(e.caxis.value)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: look.setButton(LookButton::Zoom, InputSource::Gamepad, triggerHeld(e.caxis.value)); break;
        default: break;
        }
        impl_->feedSticks(look);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto b = buttonOf(e.cbutton.button)) look.setButton(*b, InputSource::Gamepad, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    default: return false;
    }
}

}  // namespace aegis
