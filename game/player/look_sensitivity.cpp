#include "game/player/look_sensitivity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

UsableSensitivity usableSensitivity(float stored) {
    if (std::isnan(stored)) return {DefaultStoredSensitivity, true};
    const float clamped = std::clamp(stored, 0.0f, 1.0f);
    return {clamped, clamped != stored};
}

namespace {

// The value as stored, NaN and all: the look paths repair it themselves and say so once per reader,
// rather than on every read as the general clamping reader does.
float storedSensitivity() {
    // Read with its own default: a fresh install has no "Sensitivity" yet and must not look at 0.
    const SettingsStore* store = Engine::hasCurrent() ? Engine::current().service<SettingsStore>() : nullptr;
    if (!store) return DefaultStoredSensitivity;
    return store->getFloat(GameConfiguration::sensitivityKey, DefaultStoredSensitivity);
}

}  // namespace

float storedLookSensitivity() { return lookSensitivityFor(usableSensitivity(storedSensitivity()).value); }

float StoredSensitivityReader::read(const char* reader) {
    const float stored = storedSensitivity();
    const UsableSensitivity usable = usableSensitivity(stored);
    if (usable.repaired && !reported_) {
        reported_ = true;
        Log::line(reader, ": the stored \"Sensitivity\" ", stored, " is outside 0..1; looking with ", usable.value);
    }
    return usable.value;
}

}  // namespace aegis::game
