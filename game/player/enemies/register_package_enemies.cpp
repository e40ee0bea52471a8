/*
 * Enters each enemy component in the type registry under a text name, with the fields that data
 * may set tied to their members. Running state such as timers, death and shot counts is left out.
 */
#include "game/player/enemies/register_package_enemies.h"

#include "engine/data/type_registry.h"
#include "game/player/enemies/enemy_body_part.h"
#include "game/player/enemies/enemy_corpse_removal.h"
#include "game/player/enemies/package_enemy.h"
#include "game/player/enemies/package_enemy_chase.h"
#include "game/player/enemies/package_enemy_gun.h"

namespace aegis::game {

// The strings are the names data refers to, separate from the C++ members: a member can be renamed
// freely while its string stays the same.
void registerPackageEnemyComponents(TypeRegistry& registry) {
    registry.add<PackageEnemy>("PackageEnemy")
        .field("Health", &PackageEnemy::Health)
        .field("friendly", &PackageEnemy::friendly)
        .field("firingRange", &PackageEnemy::firingRange)
        .field("deathImpulse", &PackageEnemy::deathImpulse)
        .operation("receiveFlash", &PackageEnemy::receiveFlash);
    // walkSpeed has to be set before the component's start, which passes it to the agent; the
    // other three are read as they are used.
    registry.add<PackageEnemyChase>("PackageEnemyChase")
        .field("walkSpeed", &PackageEnemyChase::walkSpeed)
        .field("retargetInterval", &PackageEnemyChase::retargetInterval)
        .field("turnSpeed", &PackageEnemyChase::turnSpeed)
        .field("eyeHeight", &PackageEnemyChase::eyeHeight);
    // The two chances and two distances work as one set in hitChance, so tune them together.
    registry.add<PackageEnemyGun>("PackageEnemyGun")
        .field("fireInterval", &PackageEnemyGun::fireInterval)
        .field("shotSound", &PackageEnemyGun::shotSound)
        .field("damagePerHit", &PackageEnemyGun::damagePerHit)
        .field("aimSpread", &PackageEnemyGun::aimSpread)
        .field("range", &PackageEnemyGun::range)
        .field("muzzleHeight", &PackageEnemyGun::muzzleHeight)
        .field("reactionTime", &PackageEnemyGun::reactionTime)
        .field("hitChanceNear", &PackageEnemyGun::hitChanceNear)
        .field("nearDistance", &PackageEnemyGun::nearDistance)
        .field("hitChanceFar", &PackageEnemyGun::hitChanceFar)
        .field("farDistance", &PackageEnemyGun::farDistance)
        .field("movingHitFactor", &PackageEnemyGun::movingHitFactor)
        .field("movingSpeed", &PackageEnemyGun::movingSpeed)
        .field("missOffset", &PackageEnemyGun::missOffset);
    registry.add<EnemyBodyPart>("EnemyBodyPart")
        .field("damageMultiplier", &EnemyBodyPart::damageMultiplier)
        .field("isHead", &EnemyBodyPart::isHead);
    // An enemy without this component is given one at death, so data needs it only to choose a
    // different stayTime.
    registry.add<EnemyCorpseRemoval>("EnemyCorpseRemoval").field("stayTime", &EnemyCorpseRemoval::stayTime);
}

}  // namespace aegis::game
