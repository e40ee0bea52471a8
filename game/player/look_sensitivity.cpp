#include "game/player/look_sensitivity.h"

#include "engine/core/engine.h"
#include "engine/store/settings_store.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

float storedLookSensitivity() {
    // Read with its own default: a fresh install has no "Sensitivity" yet and must not look at 0.5 × 0.
    if (!GameConfiguration::HasKey(GameConfiguration::sensitivityKey))
        return lookSensitivityFor(DefaultStoredSensitivity);
    return lookSensitivityFor(GameConfiguration::GetFloatGameKeyValue(GameConfiguration::sensitivityKey));
}

}  // namespace aegis::game
