/*
 * Turns stored values into usable settings and pushes them to the audio, display and rendering
 * services. Reads pass through range-limiting helpers into a fresh PlayerSettings; nothing is
 * cached here, so each apply function rereads the settings and uses its own members. A service
 * that is not installed skips just its own step.
 */
#include "game/state/player_settings.h"

#include <climits>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/platform/display_modes.h"
#include "engine/render/resolution_scale.h"
#include "game/state/game_configuration.h"
#include "game/state/stored_number.h"

namespace aegis::game {
namespace {

// Null both when no engine is running and when the engine lacks the service, so callers need one
// test.
template <class Service>
Service* runningService() {
    return Engine::hasCurrent() ? Engine::current().service<Service>() : nullptr;
}

// A stored 1.4 reads as 1 and -0.2 as 0.
float readUnitFloat(std::string_view key, float whenAbsent) { return readStoredFloat(key, whenAbsent, 0.0f, 1.0f); }

}  // namespace

// The default travels as 0 or 1 through the same read; a stored 7 becomes 1 and so on, a stored -3
// becomes 0 and so off.
bool readStoredSwitch(std::string_view key, bool whenAbsent) {
    return readStoredInt(key, whenAbsent ? 1 : 0, 0, 1) == 1;
}

// With no engine or store this logs a line and stores nothing.
void storeSwitch(std::string_view key, bool on) { GameConfiguration::SetIntegerGameKeyValue(key, on ? 1 : 0); }

PlayerSettings readPlayerSettings() {
    // An untouched instance supplies the fallbacks, except for autoReload, whose 1 is given in
    // place and has to agree with the header's true.
    const PlayerSettings defaults;
    PlayerSettings s;
    s.musicVolume = readUnitFloat(StoredKeys::musicVolumeKey, defaults.musicVolume);
    s.effectsVolume = readUnitFloat(StoredKeys::effectsVolumeKey, defaults.effectsVolume);
    s.mouseSensitivity = readUnitFloat(StoredKeys::mouseSensitivityKey, defaults.mouseSensitivity);
    s.invertY = readStoredSwitch(StoredKeys::invertYKey, defaults.invertY);
    s.fullscreen = readStoredSwitch(StoredKeys::fullscreenKey, defaults.fullscreen);
    s.vsync = readStoredSwitch(StoredKeys::vsyncKey, defaults.vsync);
    s.showFps = readStoredSwitch(StoredKeys::showFpsKey, defaults.showFps);
    // The weapons read "AutoReload" as on unless it holds 0, so any other stored number is on here too.
    s.autoReload = readStoredInt(StoredKeys::autoReloadKey, 1, INT_MIN, INT_MAX) != 0;
    // A fixed scale below the smallest is drawn at the smallest (the renderer clamps it).
    s.renderScale = readUnitFloat(StoredKeys::renderScaleKey, defaults.renderScale);
    return s;
}

void applyStoredVolumes() {
    AudioSystem* audio = runningService<AudioSystem>();
    if (!audio) return;
    const PlayerSettings s = readPlayerSettings();
    audio->setBusVolume(AudioBus::Music, s.musicVolume);
    audio->setBusVolume(AudioBus::Effects, s.effectsVolume);
}

void applyStoredDisplayModes() {
    DisplayModes* display = runningService<DisplayModes>();
    if (!display) return;
    const PlayerSettings s = readPlayerSettings();
    display->setFullscreen(s.fullscreen);
    display->setVSync(s.vsync);
}

void applyStoredRenderScale() {
    ResolutionScale* resolution = runningService<ResolutionScale>();
    if (!resolution) return;
    const float stored = readPlayerSettings().renderScale;
    // 0 means automatic, so an absent key and a negative value (read as 0) both end there, while
    // 0.5 is set as a fixed scale.
    stored > 0.0f ? resolution->setFixed(stored) : resolution->setAutomatic();
}

void applyStoredPlayerSettings() {
    applyStoredVolumes();
    applyStoredDisplayModes();
    applyStoredRenderScale();
}

}  // namespace aegis::game
