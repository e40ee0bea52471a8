#include "game/props/play_sounds.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/hud/stored_values.h"

namespace aegis::game {

void playSounds::onEnable() {
    if (stored::getInt("Sound", 1) != 1) return;
    if (!audioSource) {
        Log::line("playSounds ", gameObject().path(), ": no audioSource is set");
        return;
    }
    audioSource->play();
}

}  // namespace aegis::game
