/*
 * Passes each player report on to the mission controller or its level, testing the reference on
 * each call because the controller can be gone by then.
 */
#include "game/mission/game_mission_link.h"

#include "engine/core/log.h"
#include "game/mission/game_controller.h"

namespace aegis::game {

void GameMissionLink::playerDied() {
    if (GameController* gc = controller_.get()) gc->setGameOver();
}

void GameMissionLink::packageEnemyKilled(GameObject& enemy) {
    GameController* gc = controller_.get();
    if (gc && gc->level)
        gc->level->EnemyKilled(&enemy);
    else
        Log::line("An enemy died with no level to count it");
}

void GameMissionLink::headShot() {
    if (GameController* gc = controller_.get()) gc->AddHeadShot();
}

void GameMissionLink::arrivedAtPoint() {
    GameController* gc = controller_.get();
    // When the controller or its level is missing, the first living level controller takes the
    // report instead.
    LevelController* level = gc && gc->level ? gc->level.get() : LevelController::instance();
    if (level) level->AlertEnemies();
}

}  // namespace aegis::game
