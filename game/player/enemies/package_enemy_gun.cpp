#include "game/player/enemies/package_enemy_gun.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/player/enemies/package_enemy.h"
#include "game/player/enemies/package_enemy_chase.h"
#include "game/player/enemies/player_target.h"
#include "game/player/hit_scan.h"
#include "game/player/player_health.h"

namespace aegis::game {

void PackageEnemyGun::update() {
    const PackageEnemy* enemy = gameObject().getComponent<PackageEnemy>();
    const PackageEnemyChase* chase = gameObject().getComponent<PackageEnemyChase>();
    const bool ready = enemy && !enemy->isDead() && !enemy->isStaggered() && chase && chase->holdingPosition();
    setShooting(ready);
    if (!ready) return;
    untilShot_ -= engine().clock().deltaTime();
    if (untilShot_ > 0.0f) return;
    untilShot_ = fireInterval;
    fire();
}

void PackageEnemyGun::fire() {
    const PhysicsWorld* physics = physicsOf(*this);
    const auto player = findPlayerTarget(world());
    if (!physics || !player) return;
    const glm::vec3 muzzle = gameObject().position() + glm::vec3(0.0f, muzzleHeight, 0.0f);
    // The sight may have closed since the chase last looked.
    if (!clearLineOfSight(*physics, muzzle, *player)) return;
    const glm::vec3 aim = player->aimPoint - muzzle;
    if (glm::length(aim) < 1e-4f) return;
    Random& random = Random::global();
    const float u = random.value();
    const float v = random.value();
    const glm::vec3 direction = scatter(aim, aimSpread, u, v);
    ++shotsFired_;
    const auto hit = physics->raycast(muzzle, direction, range, enemySightMask());
    if (!hit || !hitsPlayer(*hit, *player) || !player->health) return;
    ++hits_;
    player->health->damage(damagePerHit, &gameObject(), false);
}

void PackageEnemyGun::setShooting(bool shooting) {
    if (auto* animator = gameObject().getComponentInChildren<Animator>())
        if (animator->enabled() && animator->getBool("IsShoot") != shooting) animator->setBool("IsShoot", shooting);
}

}  // namespace aegis::game
