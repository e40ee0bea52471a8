#include "game/mission/player_trigger_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/mission/game_controller.h"
#include "game/mission/hostage_level_controller.h"
#include "game/mission/level_controller.h"
#include "game/player/player_layers.h"

namespace aegis::game {

// Its handlers react to the player alone.
void PlayerTriggerController::awake() { hearOnlyThePlayer(gameObject()); }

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
        if (auto* hostages = gameObject().parent()->getComponent<HostageLevelController>())
            hostages->fireMolotove();
        else
            Log::line("PlayerTriggerController ", gameObject().name(), ": this level has no hostage controller");
    } else if (isPlantBombLevel) {
        level->enablePlantBomb();
    } else if (isSpecialTrigger) {
        level->activateCertainEnemies(&player, enemiesToActivate);
    } else {
        level->playerEnterInRange(&player);
    }
}

// Only the player walking out of the plant zone takes the button's press away again; an enemy or a
// thrown grenade leaving it does not.
void PlayerTriggerController::onTriggerExit(Collider& other) {
    if (!isPlantBombLevel || !other.gameObject().compareTag("Player")) return;
    LevelController* level = parentLevel();
    if (level && level->gc) level->gc->leavePlantZone();
}

}  // namespace aegis::game
