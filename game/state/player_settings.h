#pragma once
// The player's own settings beyond the menu sound and look sensitivity: how loud music and effects
// are, how the mouse turns the view, the window's fullscreen and vsync, the frame-time read-out,
// automatic reloading and the resolution the 3-D world is drawn at. Each lives under a key of its
// own in the settings store (stored_keys.h) and is read here,
// with a logged safe value for anything a stored file may hold that the game cannot use.
#include <string_view>

namespace aegis::game {

struct PlayerSettings {
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    float mouseSensitivity = 0.5f;
    bool invertY = false;
    bool fullscreen = false;
    bool vsync = true;
    bool showFps = false;
    bool autoReload = true;
    float renderScale = 0.0f;  // 0: automatic
};

// What is stored, each key absent reading as its default; a float outside 0..1 or not a number, or an
// on/off that is neither 0 nor 1, is logged and read as the nearest usable value (not a number: the
// default).
PlayerSettings readPlayerSettings();

// An on/off setting as the store holds it.
bool readStoredSwitch(std::string_view key, bool whenAbsent);
void storeSwitch(std::string_view key, bool on);

// The stored music and effects volumes on the audio system's buses, if it is installed.
void applyStoredVolumes();
// The stored fullscreen and vsync on the display, if the platform installed one.
void applyStoredDisplayModes();
// The stored resolution of the 3-D world on the renderer's scale, if one is installed.
void applyStoredRenderScale();
// All three: at every scene's start, so a start-up (or a mission) plays and shows as the player set it.
void applyStoredPlayerSettings();

}  // namespace aegis::game
