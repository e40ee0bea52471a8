/*
 * A timer set on enabling hides the object.
 */
#include "game/enemies/scripted/enemy_gun_muzzel_controller.h"

#include "engine/core/game_object.h"

namespace aegis::game {

void EnemyGunMuzzelController::onEnable() {
    // A timer left from an earlier flash would cut this one short.
    cancelInvoke(&EnemyGunMuzzelController::disableObj);
    invoke(&EnemyGunMuzzelController::disableObj, ShowTime);
}

void EnemyGunMuzzelController::disableObj() { gameObject().setActive(false); }

}  // namespace aegis::game
