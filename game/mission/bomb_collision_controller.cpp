/*
 * Lets the player pick the bomb up by touching it: trigger and solid contacts both lead to
 * touchedBy, which tells the level above and switches the bomb off.
 */
#include "game/mission/bomb_collision_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/mission/level_controller.h"
#include "game/player/player_layers.h"

namespace aegis::game {

// Its handlers react to the player alone.
void BombCollisionController::awake() { hearOnlyThePlayer(gameObject()); }

void BombCollisionController::onTriggerEnter(Collider& other) { touchedBy(other.gameObject()); }

void BombCollisionController::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject) touchedBy(*collision.gameObject);
}

void BombCollisionController::touchedBy(GameObject& other) {
    // The tag is tested here too, so the pickup does not rest on awake()'s filter alone.
    if (!other.compareTag("Player")) return;
    // A bomb without a parent has no level to tell; it is logged and stays active.
    GameObject* parent = gameObject().parent();
    LevelController* level = parent ? parent->getComponentInParent<LevelController>() : nullptr;
    if (!level) {
        Log::line("BombCollisionController ", gameObject().name(), ": no level above it");
        return;
    }
    level->pickupBomb();
    // Switched off only once the level has been told, so a failed search does not use the bomb up.
    gameObject().setActive(false);
}

}  // namespace aegis::game
