#include "game/mission/player_trigger_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"

namespace aegis::game {

LevelController* PlayerTriggerController::parentLevel() const {
    GameObject* parent = gameObject().parent();
    return parent ? parent->getComponentInParent<LevelController>() : nullptr;
}

void PlayerTriggerController::onTriggerEnter(Collider& other) {
    GameObject& player = other.gameObject();
    if (!player.compareTag("Player")) return;
    LevelController* level = parentLevel();
    if (!level) {
        Log::line("PlayerTriggerController ", gameObject().name(), ": no level above it");
        return;
    }
    if (isHostageLevel) {
        Log::line("PlayerTriggerController ", gameObject().name(), ": this level has no hostage controller");
    } else if (isPlantBombLevel) {
        level->enablePlantBomb();
    } else if (isSpecialTrigger) {
        level->activateCertainEnemies(&player, enemiesToActivate);
    } else {
        level->playerEnterInRange(&player);
    }
}

void PlayerTriggerController::onTriggerExit(Collider& /*other*/) {
    if (!isPlantBombLevel) return;
    LevelController* level = parentLevel();
    if (level && level->gc) level->gc->showBombBtn();
}

}  // namespace aegis::game
