#pragma once
// The stationary script: woken, it faces the player and fires every `fireSpeed` s for good.
#include "game/enemies/scripted/enemy_variant.h"

namespace aegis::game {

class EnemyStationary : public EnemyVariant {
public:
    void activateEnemy() override;
};

}  // namespace aegis::game
