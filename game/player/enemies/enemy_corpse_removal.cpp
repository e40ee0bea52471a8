/*
 * The first beginStay schedules the removal; when the delay ends, the whole game object is
 * destroyed, this component included.
 */
#include "game/player/enemies/enemy_corpse_removal.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace aegis::game {

void EnemyCorpseRemoval::beginStay() {
    if (staying_) return;
    staying_ = true;
    invoke(&EnemyCorpseRemoval::removeBody, stayTime);
}

void EnemyCorpseRemoval::removeBody() { world().destroy(gameObject()); }

}  // namespace aegis::game
