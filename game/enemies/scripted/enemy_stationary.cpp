/*
 * Waking starts the chain of shots, which renews itself from then on.
 */
#include "game/enemies/scripted/enemy_stationary.h"

namespace aegis::game {

void EnemyStationary::activateEnemy() {
    canLookAtPlayer = true;
    fireAfter(fireSpeed());
}

}  // namespace aegis::game
