#include "game/state/game_configuration.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace aegis::game {
namespace {

constexpr std::string_view missingValue = "null";
constexpr std::string_view playButtonName = "PlayButton";

// The running engine's settings store, or null after logging why `what` (a key) cannot be reached.
SettingsStore* settingsStore(std::string_view what) {
    if (!Engine::hasCurrent()) {
        Log::line("GameConfiguration: no engine is running; '", what, "' is not reached");
        return nullptr;
    }
    SettingsStore* store = Engine::current().service<SettingsStore>();
    if (!store) Log::line("GameConfiguration: no settings store is installed; '", what, "' is not reached");
    return store;
}

}  // namespace

int GameConfiguration::GetIntegerGameKeyValue(std::string_view keyname) {
    const SettingsStore* store = settingsStore(keyname);
    return store ? store->getInt(keyname, 0) : 0;
}

void GameConfiguration::SetIntegerGameKeyValue(std::string_view keyName, int value) {
    if (SettingsStore* store = settingsStore(keyName)) store->setInt(keyName, value);
}

void GameConfiguration::SetVariableIntegerGameKeyValue(std::string_view keyName, int value) {
    SettingsStore* store = settingsStore(keyName);
    if (!store) return;
    const std::int64_t sum = std::int64_t{store->getInt(keyName, 0)} + value;
    const std::int64_t kept = std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max());
    store->setInt(keyName, static_cast<int>(kept));
}

float GameConfiguration::GetFloatGameKeyValue(std::string_view keyName) {
    const SettingsStore* store = settingsStore(keyName);
    return store ? store->getFloat(keyName, 0.0f) : 0.0f;
}

void GameConfiguration::SetFloatGameKeyValue(std::string_view keyName, float value) {
    if (SettingsStore* store = settingsStore(keyName)) store->setFloat(keyName, value);
}

std::string GameConfiguration::GetStringGameKeyValue(std::string_view keyName) {
    const SettingsStore* store = settingsStore(keyName);
    return store ? store->getString(keyName, missingValue) : std::string(missingValue);
}

void GameConfiguration::SetStringGameKeyValue(std::string_view keyName, std::string_view value) {
    if (SettingsStore* store = settingsStore(keyName)) store->setString(keyName, value);
}

bool GameConfiguration::HasKey(std::string_view keyName) {
    const SettingsStore* store = settingsStore(keyName);
    return store && store->hasKey(keyName);
}

void GameConfiguration::PlayButtonSound() {
    if (GetIntegerGameKeyValue(gameSoundKey) != 0 || !Engine::hasCurrent()) return;
    const GameObject* button = Engine::current().world().find(playButtonName);
    if (!button) return;
    if (AudioSource* source = button->getComponent<AudioSource>()) source->play();
}

void GameConfiguration::CheckForDefaultValues() {
    // Without a store there is nothing to check; one line says so instead of one per key.
    if (!settingsStore(defaultValueKey) || GetIntegerGameKeyValue(defaultValueKey) != 0) return;
    SetIntegerGameKeyValue(defaultValueKey, 1);
    AssignDefaultValues();
}

void GameConfiguration::AssignDefaultValues() {
    if (!settingsStore("first-run defaults")) return;
    SetIntegerGameKeyValue(gameMusicKey, 0);
    SetIntegerGameKeyValue(gameSoundKey, 0);
    SetIntegerGameKeyValue(gameCashKey, 1800);
    SetIntegerGameKeyValue(gameGoldKey, 10);
    SetIntegerGameKeyValue(gamePlayerXPKey, 0);
    SetIntegerGameKeyValue(gamePlayerLevelKey, 1);
    SetIntegerGameKeyValue(gamePlayerXPKey, 5);
    SetIntegerGameKeyValue(gameSelectedWeapon, 1);
    SetStringGameKeyValue(gamePlayerNameKey, "Your Name");
    SetIntegerGameKeyValue("TotalLevelClear", 1);
}

}  // namespace aegis::game
