#include "game/state/game_configuration.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/state/player_settings.h"
#include "game/state/stored_number.h"

namespace aegis::game {
namespace {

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

int GameConfiguration::GetIntegerGameKeyValue(std::string_view keyname, int defaultValue) {
    return settingsStore(keyname) ? readStoredInt(keyname, defaultValue, INT_MIN, INT_MAX) : defaultValue;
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

float GameConfiguration::GetFloatGameKeyValue(std::string_view keyName, float defaultValue) {
    // NaN reads as the default and an infinity as the largest float: callers compare and add these.
    return settingsStore(keyName) ? readStoredFloat(keyName, defaultValue, -FLT_MAX, FLT_MAX) : defaultValue;
}

void GameConfiguration::SetFloatGameKeyValue(std::string_view keyName, float value) {
    if (SettingsStore* store = settingsStore(keyName)) store->setFloat(keyName, value);
}

std::string GameConfiguration::GetStringGameKeyValue(std::string_view keyName, std::string_view defaultValue) {
    const SettingsStore* store = settingsStore(keyName);
    return store ? store->getString(keyName, defaultValue) : std::string(defaultValue);
}

void GameConfiguration::SetStringGameKeyValue(std::string_view keyName, std::string_view value) {
    if (SettingsStore* store = settingsStore(keyName)) store->setString(keyName, value);
}

bool GameConfiguration::HasKey(std::string_view keyName) {
    const SettingsStore* store = settingsStore(keyName);
    return store && store->hasKey(keyName);
}

void GameConfiguration::awake() {
    CheckForDefaultValues();
    applyStoredPlayerSettings();
}

namespace {

// The menus' own sound source while the menu sound is on; null otherwise.
AudioSource* menuSoundSource() {
    if (GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSoundKey) != 0 || !Engine::hasCurrent())
        return nullptr;
    const GameObject* button = Engine::current().world().find(playButtonName);
    return button ? button->getComponent<AudioSource>() : nullptr;
}

}  // namespace

void GameConfiguration::PlayButtonSound() {
    if (AudioSource* source = menuSoundSource()) source->play();
}

void GameConfiguration::PlayMenuSound(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return;
    if (AudioSource* source = menuSoundSource()) source->playOneShot(clip);
}

namespace {

// The first-run defaults in the order they are written; "playerXP" is written twice, as it always
// was, and the second value is the one kept.
StoreBatch firstRunDefaults() {
    using C = GameConfiguration;
    StoreBatch batch;
    batch.setInt(C::gameMusicKey, 0)
        .setInt(C::gameSoundKey, 0)
        .setInt(C::gameCashKey, 1800)
        .setInt(C::gameGoldKey, 10)
        .setInt(C::gamePlayerXPKey, 0)
        .setInt(C::gamePlayerLevelKey, 1)
        .setInt(C::gamePlayerXPKey, 5)
        .setInt(C::gameSelectedWeapon, 1)
        .setString(C::gamePlayerNameKey, "Your Name")
        .setInt(C::totalLevelClearKey, 1);
    return batch;
}

}  // namespace

void GameConfiguration::CheckForDefaultValues() {
    // Without a store there is nothing to check; one line says so instead of one per key.
    SettingsStore* store = settingsStore(defaultValueKey);
    if (!store) return;
    if (store->getInt(defaultValueKey, 0) == 0) {
        AssignDefaultValues();
        return;
    }
    // "default" is there, yet a first-run key may be missing (a store written by an older start
    // that was cut off half way): fill in only what is missing, keeping what the player has.
    StoreBatch missing;
    const StoreBatch defaults = firstRunDefaults();
    for (const StoreWrite& write : defaults.writes())
        if (!store->hasKey(write.key) && write.value) {
            const StoredValue& v = *write.value;
            if (v.type == StoredType::String)
                missing.setString(write.key, v.stringValue);
            else
                missing.setInt(write.key, v.intValue);
        }
    if (missing.empty()) return;
    Log::line("GameConfiguration: first-run settings were missing (", missing.writes().size(),
              " of them); filled in their defaults");
    store->apply(missing);
}

void GameConfiguration::AssignDefaultValues() {
    SettingsStore* store = settingsStore("first-run defaults");
    if (!store) return;
    // One change, "default" last: a start cut off part way leaves either every default or none,
    // and then the next start writes them again.
    StoreBatch batch = firstRunDefaults();
    batch.setInt(defaultValueKey, 1);
    store->apply(batch);
}

}  // namespace aegis::game
