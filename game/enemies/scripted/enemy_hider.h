#pragma once
// The hiding script: woken, it crouches behind its cover for a random time in
// [hideTimeMin, hideTimeMax], comes up and fires (the first shot 1 s after rising) for a random
// time in [fireTimeMin, fireTimeMax], and hides again.
#include "game/enemies/scripted/enemy_variant.h"

namespace aegis::game {

class EnemyHider : public EnemyVariant {
public:
    float hideTimeMin = 2.0f, hideTimeMax = 3.0f;
    float fireTimeMin = 2.0f, fireTimeMax = 3.0f;

    void activateEnemy() override;
    void recoverFromFlash() override;
    void hideBehind();
    void comeOutAndFire();
};

}  // namespace aegis::game
