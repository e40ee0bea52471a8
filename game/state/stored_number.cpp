/*
 * Reads numbers from the running engine's settings store and brings them into the caller's range.
 * Both readers return the fallback as given when there is no engine or store, when the key is
 * absent, or when the stored type differs; otherwise the value goes through clampLogged. Nothing
 * is written back, so a value out of range is logged again at the next read.
 */
#include "game/state/stored_number.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
namespace {

const SettingsStore* runningStore() {
    return Engine::hasCurrent() ? Engine::current().service<SettingsStore>() : nullptr;
}

template <class T>
T clampLogged(std::string_view key, T stored, T fallback, T min, T max) {
    T kept = stored;
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(stored)) kept = fallback;
    }
    if (kept < min) kept = min;
    if (kept > max) kept = max;
    // NaN equals nothing, itself included, so this still logs after the fallback has replaced it.
    if (!(kept == stored))
        Log::line("Stored \"", key, "\" = ", stored, " is outside ", min, "..", max, "; using ", kept);
    return kept;
}

}  // namespace

int readStoredInt(std::string_view key, int fallback, int min, int max) {
    const SettingsStore* store = runningStore();
    if (!store) return fallback;
    const std::optional<StoredValue> value = store->get(key);
    if (!value || value->type != StoredType::Int) return fallback;
    return clampLogged(key, value->intValue, fallback, min, max);
}

float readStoredFloat(std::string_view key, float fallback, float min, float max) {
    const SettingsStore* store = runningStore();
    if (!store) return fallback;
    const std::optional<StoredValue> value = store->get(key);
    if (!value || value->type != StoredType::Float) return fallback;
    return clampLogged(key, value->floatValue, fallback, min, max);
}

float readStoredSensitivity(float whenAbsent) {
    return readStoredFloat(GameConfiguration::sensitivityKey, whenAbsent, minStoredSensitivity, maxStoredSensitivity);
}

}  // namespace aegis::game
