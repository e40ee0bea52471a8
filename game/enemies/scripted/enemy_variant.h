#pragma once
// What the four scripts of an `EnemyBase` share: turning to face the player while
// `canLookAtPlayer`, the chain of shots (`Fire` fires once and calls itself again after the
// enemy's `fireSpeed`), and the default reactions to a flash-bang and to death.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/enemies/scripted/enemy_base.h"

namespace aegis::game {

class EnemyVariant : public Component {
public:
    bool canLookAtPlayer = false;
    Ref<EnemyBase> enemyBase;

    virtual void activateEnemy() = 0;
    // Blinded: stops the script (timers, routines, turning).
    virtual void flashedEnemy();
    // Sight back: faces the player again and fires every `fireSpeed` s.
    virtual void recoverFromFlash();
    // Dead: stops the script for good.
    virtual void deadAction();

    // One shot at the player, then the next after `fireSpeed` s.
    void Fire();

    void awake() override;
    void update() override;

protected:
    // Starts the chain of shots `delay` s from now, replacing any chain already going.
    void fireAfter(float delay);
    void stopFiring() { cancelInvoke(&EnemyVariant::Fire); }
    void stopScript();
    float fireSpeed() const { return enemyBase ? enemyBase->fireSpeed : 1.0f; }
    void setBool(const char* name, bool value) const;
};

}  // namespace aegis::game
