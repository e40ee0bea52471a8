#include "engine/platform/window/key_mapping.h"

#include <SDL.h>

namespace aegis {
namespace {

// The Keyboard's name for a key, or empty for keys the game has no name for.
std::string keyNameOf(SDL_Keycode key) {
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return std::string(1, static_cast<char>(key));
    switch (key) {
    case SDLK_ESCAPE: return "escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "return";
    case SDLK_SPACE: return "space";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return "shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL: return "ctrl";
    case SDLK_LALT:
    case SDLK_RALT: return "alt";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    default: return {};
    }
}

std::optional<MoveDirection> directionOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_UP:
    case SDLK_w: return MoveDirection::Forward;
    case SDLK_DOWN:
    case SDLK_s: return MoveDirection::Back;
    case SDLK_LEFT:
    case SDLK_q: return MoveDirection::Left;
    case SDLK_RIGHT:
    case SDLK_e: return MoveDirection::Right;
    default: return std::nullopt;
    }
}

std::optional<LookButton> buttonOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_SPACE: return LookButton::Jump;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return LookButton::Crouch;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return LookButton::Sprint;
    case SDLK_r: return LookButton::Reload;
    case SDLK_g: return LookButton::Grenade;
    case SDLK_f: return LookButton::Flashbang;
    case SDLK_ESCAPE: return LookButton::Pause;
    default: return std::nullopt;
    }
}

}  // namespace

bool isDeveloperKey(std::string_view keyName) { return keyName == "a" || keyName == "c" || keyName == "d"; }

KeyAction mapKey(std::int32_t sdlKeycode, bool altHeld, const KeyMappingOptions& options) {
    const auto key = static_cast<SDL_Keycode>(sdlKeycode);
    KeyAction action;
    if (key == SDLK_F11 || (altHeld && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        action.command = WindowCommand::ToggleFullscreen;
        return action;  // the game does not see the Return of Alt+Return
    }
    if (key == SDLK_m) action.command = WindowCommand::ToggleMouseLook;
    action.keyName = keyNameOf(key);
    if (!options.developerKeys && isDeveloperKey(action.keyName)) action.keyName.clear();
    action.button = buttonOf(key);
    action.direction = directionOf(key);
    return action;
}

}  // namespace aegis
