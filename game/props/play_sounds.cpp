/*
 * Starts a sound on enable if the setting allows.
 */
#include "game/props/play_sounds.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

void playSounds::onEnable() {
    // Tested first, so a missing source is not logged while sound is off.
    if (GameConfiguration::GetIntegerGameKeyValue(StoredKeys::inGameSoundKey, 1) != 1) return;
    if (!audioSource) {
        Log::line("playSounds ", gameObject().path(), ": no audioSource is set");
        return;
    }
    audioSource->play();
}

}  // namespace aegis::game
