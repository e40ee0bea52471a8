#pragma once
// What a key of the desktop keyboard does in the game, as a pure function of its SDL key code (an
// integer here, so nothing else needs SDL's headers). See docs/controls.md for the layout.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/window/look_input.h"

namespace aegis {

// What the window itself does with a key, before the game sees anything.
enum class WindowCommand { None, ToggleFullscreen, ToggleMouseLook };

struct KeyAction {
    std::string keyName;                     // fed to the Keyboard service; empty: not fed
    std::optional<LookButton> button;        // held on the look input while the key is down
    std::optional<MoveDirection> direction;  // movement while the key is down
    WindowCommand command = WindowCommand::None;
};

struct KeyMappingOptions {
    // The game's developer keys (A, C and D) reach the Keyboard service only when this is on.
    bool developerKeys = false;
};

// The developer keys of the game, in the Keyboard's names.
bool isDeveloperKey(std::string_view keyName);

// `altHeld`: an Alt key is down (Alt+Return toggles fullscreen).
KeyAction mapKey(std::int32_t sdlKeycode, bool altHeld, const KeyMappingOptions& options);

}  // namespace aegis
