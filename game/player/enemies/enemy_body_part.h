#pragma once
// A limb of a package enemy, on the object of its collider (named like its animation bone): hits on
// it are multiplied (head 2.5, torso 1, limbs less) and passed to the enemy it belongs to, the
// nearest PackageEnemy above it. Every hit of the player on a head part reports a head shot to the
// mission while the enemy lives, fatal or not. Blasts and flash-bangs go to the enemy as a whole.
#include "engine/core/component.h"
#include "game/player/mission_reporter.h"
#include "game/player/shot.h"

namespace aegis::game {

class PackageEnemy;

class EnemyBodyPart : public Component, public ShotReceiver {
public:
    float damageMultiplier = 1.0f;
    bool isHead = false;

    PackageEnemy* enemy() const;

    void receiveShot(const Shot& shot) override;
    void receiveFlash(float seconds) override;

private:
    MissionReporter reporter_;
};

}  // namespace aegis::game
