/*
 * Switches on the first shot's object and then stores the mark that the intro has played, which is
 * written even when no shot is set.
 */
#include "game/intro/animation_controller.h"

#include "engine/core/log.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

void Animation_Controller::awake() {
    if (Anim1)
        Anim1->setActive(true);
    else
        Log::line("Animation_Controller ", gameObject().path(), ": no Anim1 is set; the intro shows no shot");
    GameConfiguration::SetStringGameKeyValue(GameConfiguration::introPlayedKey, GameConfiguration::introPlayedValue);
}

}  // namespace aegis::game
