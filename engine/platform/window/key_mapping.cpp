/*
 * Maps an SDL key code to a KeyAction without keeping any state. The fullscreen shortcuts are
 * settled first; then the key gets its name, the name gets its binding, and last the name may be
 * withheld from the Keyboard service.
 */
#include "engine/platform/window/key_mapping.h"

#include <SDL.h>

#include "engine/platform/window/device_bindings.h"

namespace aegis {
namespace {

// The Keyboard's name for a key, or empty for keys the game has no name for.
std::string keyNameOf(SDL_Keycode key) {
    // SDL's codes for letters and digits are their ASCII characters, so SDLK_w casts to 'w'.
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

}  // namespace

bool isDeveloperKey(std::string_view keyName) { return keyName == "a" || keyName == "c" || keyName == "d"; }

KeyAction mapKey(std::int32_t sdlKeycode, bool altHeld, const KeyMappingOptions& options) {
    const auto key = static_cast<SDL_Keycode>(sdlKeycode);
    KeyAction action;
    if (key == SDLK_F11 || (altHeld && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        action.command = WindowCommand::ToggleFullscreen;
        return action;  // the game does not see the Return of Alt+Return
    }
    // An unnamed key gives an empty name, which has no binding, so the action stays empty.
    action.keyName = keyNameOf(key);
    const KeyBinding binding = keyBindingOf(action.keyName);
    // M keeps its name, so the Keyboard service gets it as well.
    if (binding.togglesMouseLook) action.command = WindowCommand::ToggleMouseLook;
    action.button = binding.button;
    action.direction = binding.direction;
    // Runs after the binding lookup, so only the name is withheld, not a button or direction.
    if (!options.developerKeys && isDeveloperKey(action.keyName)) action.keyName.clear();
    return action;
}

}  // namespace aegis
