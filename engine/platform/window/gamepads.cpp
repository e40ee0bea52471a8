/*
 * Turns SDL controller events into LookInput calls. handle opens a controller when it arrives,
 * records axis motion in that pad's PadState and then feeds on the sum of the pads' sticks;
 * buttons and triggers go to the LookInput directly. Both maps are keyed by SDL's joystick
 * instance id. An event type it doesn't handle returns false and changes nothing.
 */
#include "engine/platform/window/gamepads.h"

#include <SDL.h>

#include <cmath>
#include <map>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/window/device_bindings.h"
#include "engine/platform/window/look_input.h"

namespace aegis {
namespace {

struct ControllerCloser {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using Controller = std::unique_ptr<SDL_GameController, ControllerCloser>;

std::optional<PadAxis> axisOf(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
    }
}

}  // namespace

// Raw -32768 comes to just under -1, which stickFromTravel clamps.
float stickAxis(std::int16_t raw) { return stickFromTravel(static_cast<float>(raw) / 32767.0f); }

// The cut lies at 32767 / 3, so 10922 is not held and 10923 is.
bool triggerHeld(std::int16_t raw) { return static_cast<float>(raw) / 32767.0f > triggerThreshold; }

struct Gamepads::Impl {
    bool subsystem = false;
    std::map<SDL_JoystickID, Controller> open;
    // Each pad's sticks, so pulling one out leaves the others' input alone.
    std::map<SDL_JoystickID, PadState> pads;

    // Members are destroyed after this body, too late for the quit below, so the map is emptied by
    // hand.
    ~Impl() {
        open.clear();  // controllers close before their subsystem
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void feedSticks(LookInput& look) const {
        glm::vec2 move{0.0f}, view{0.0f};
        for (const auto& [id, pad] : pads) {
            // Pads add up, so two pushed to 0.8 make 1.6, clamped to 1 below.
            move += pad.moveStick();
            view += pad.lookStick();
        }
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
        // On arrival which is a device index; on removal and in axis events it is the instance id,
        // so the id is asked for here.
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
        impl_->pads.erase(id);
        // Without this the LookInput would keep the position the removed pad last gave.
        impl_->feedSticks(look);
        // Pads share the one Gamepad source, so the buttons are let go only when no pad is left;
        // sooner could drop what another pad holds.
        if (impl_->open.empty())
            for (int b = 0; b < lookButtonCount; ++b)
                look.setButton(static_cast<LookButton>(b), InputSource::Gamepad, false);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const auto axis = axisOf(e.caxis.axis);
        if (!axis) return true;
        // SDL's stick y grows downwards; forward and up are positive in the game.
        const bool isY = *axis == PadAxis::LeftY || *axis == PadAxis::RightY;
        const float travel = static_cast<float>(e.caxis.value) / 32767.0f;
        // The pad's entry is made, centred, at its first motion.
        impl_->pads[e.caxis.which].setAxis(*axis, isY ? -travel : travel, look);
        impl_->feedSticks(look);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const char* name =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
            if (const auto b = padButtonBinding(name))
                look.setButton(*b, InputSource::Gamepad, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    default: return false;
    }
}

}  // namespace aegis
