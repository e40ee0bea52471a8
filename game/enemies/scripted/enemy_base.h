#pragma once
// The common part of the variant-driven scripted enemies. Its script is a second component on the
// same object (`EnemyStationary`, `EnemyStrafer`, `EnemyRunner` or `EnemyHider`), chosen by the
// first of its four flags that is set; `EnemyBase` asks that component to start, stop for a
// flash-bang, recover and stop at death.
#include "game/enemies/scripted/scripted_enemy.h"

namespace aegis::game {

class EnemyVariant;

class EnemyBase : public ScriptedEnemy {
public:
    bool isStationary = false;
    bool isStraffer = false;
    bool isRunner = false;
    bool isHider = false;
    int fireStrength = 10;  // damage per hit on the player

    // The variant component the flags name; null (logged once) when the object lacks it.
    EnemyVariant* variant() const;

protected:
    int shotDamage() const override { return fireStrength; }
    float flashDelayMax() const override { return 0.5f; }
    void activate() override;
    void stopForFlash() override;
    void showFlashed() override;
    void recover() override;
    void stopForDeath() override;

private:
    void giveRandomRotation();
    mutable bool missingLogged_ = false;
};

}  // namespace aegis::game
