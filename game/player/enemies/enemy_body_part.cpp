/*
 * Finds the owning enemy afresh for each hit and passes on blasts whole, other shots as damage to
 * this part; without an owner the hit is dropped.
 */
#include "game/player/enemies/enemy_body_part.h"

#include "engine/core/game_object.h"
#include "game/player/enemies/package_enemy.h"

namespace aegis::game {

PackageEnemy* EnemyBodyPart::enemy() const { return gameObject().getComponentInParent<PackageEnemy>(); }

void EnemyBodyPart::receiveShot(const Shot& shot) {
    PackageEnemy* owner = enemy();
    if (!owner) return;
    if (shot.explosion) {
        owner->receiveShot(shot);
        return;
    }
    // Reported before the damage is dealt, because a fatal hit could make isDead true and lose the
    // head shot.
    if (isHead && shot.fromPlayer && !owner->isDead())
        if (MissionLink* link = reporter_.link(engine(), "a head shot")) link->headShot();
    owner->damagePart(shot, *this);
}

void EnemyBodyPart::receiveFlash(float seconds) {
    if (PackageEnemy* owner = enemy()) owner->receiveFlash(seconds);
}

}  // namespace aegis::game
