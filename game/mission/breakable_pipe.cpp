/*
 * Turns a player's shot into a hitPipe call on the mission controller.
 */
#include "game/mission/breakable_pipe.h"

#include "engine/core/game_object.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"

namespace aegis::game {

void BreakablePipe::receiveShot(const Shot& shot) {
    if (!shot.fromPlayer) return;  // enemies' stray bullets leave the pipes alone
    const LevelController* level = gameObject().getComponentInParent<LevelController>();
    // showChosenLevel sets gc on the level being played; with no level or gc, the shared instance
    // answers.
    GameController* gc = level && level->gc ? level->gc.get() : GameController::instance();
    if (gc) gc->hitPipe();
}

}  // namespace aegis::game
