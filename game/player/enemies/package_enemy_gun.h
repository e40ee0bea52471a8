#pragma once
// A package enemy's rifle: while its chase holds position (in range, player in sight) and it is not
// staggered, it fires every `fireInterval` seconds from its muzzle height at the player's aim point,
// each bullet turned off the aim by up to `aimSpread` degrees, so some go wide at long range. A
// bullet that reaches the player takes `damagePerHit` off the player's health. The Animator's
// "IsShoot" is set while it fires.
#include "engine/core/component.h"

namespace aegis::game {

class PackageEnemyGun : public Component {
public:
    float fireInterval = 0.6f;   // seconds between shots
    float damagePerHit = 6.0f;   // health off the player per bullet that reaches it
    float aimSpread = 3.0f;      // degrees: the widest a bullet strays from the aim
    float range = 60.0f;         // metres a bullet flies
    float muzzleHeight = 1.45f;  // metres above its feet

    int shotsFired() const { return shotsFired_; }
    int hits() const { return hits_; }

    void update() override;

    std::string typeName() const override { return "PackageEnemyGun"; }

private:
    void fire();
    void setShooting(bool shooting);

    float untilShot_ = 0.0f;
    int shotsFired_ = 0;
    int hits_ = 0;
};

}  // namespace aegis::game
