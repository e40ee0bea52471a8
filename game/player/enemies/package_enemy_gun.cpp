/*
 * Fires at the player while the chase holds position, and decides by chance whether each shot is
 * aimed true or beside them. Every update first samples the player's speed, then checks readiness,
 * then counts down to the next shot. The roll only picks the aim: what the bullet does is settled
 * by a raycast, so a wall can stop a true shot and spread can spoil it. Health is lowered only
 * when that ray meets the player.
 */
#include "game/player/enemies/package_enemy_gun.h"

#include "game/player/combat_effects.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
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

// The chance runs in a straight line between the two distances and is flat outside them. With the
// defaults, 22.5 metres is halfway from 5 to 40, so t is 0.5 and the chance 0.3, or 0.15 against a
// moving player.
float PackageEnemyGun::hitChance(float distance, bool playerMoving) const {
    const float span = farDistance - nearDistance;
    // When the far distance is not beyond the near one there is no slope to divide by, and the
    // chance steps from near to far just past nearDistance.
    const float t = span > 0.0f ? std::clamp((distance - nearDistance) / span, 0.0f, 1.0f)
                                : (distance > nearDistance ? 1.0f : 0.0f);
    const float chance = hitChanceNear + (hitChanceFar - hitChanceNear) * t;
    return std::clamp(chance * (playerMoving ? movingHitFactor : 1.0f), 0.0f, 1.0f);
}

void PackageEnemyGun::trackPlayer(float dt) {
    const auto player = player_.find(world());
    if (!player || dt <= 0.0f) return;
    if (trackedPlayer_) {
        // Smoothed over about a quarter second, so one step does not count as running.
        const float now = glm::length(player->aimPoint - lastPlayerPoint_) / dt;
        // With dt at 0.05 the weight is 0.2: a player breaking from rest into 5 metres per second
        // reads 1.0 after one frame and 1.8 after two. Capping at 1 keeps a long frame from
        // overshooting the measured speed.
        const float k = std::min(1.0f, dt / 0.25f);
        playerSpeed_ += (now - playerSpeed_) * k;
    }
    trackedPlayer_ = true;
    lastPlayerPoint_ = player->aimPoint;
}

void PackageEnemyGun::start() {
    enemy_ = gameObject().getComponent<PackageEnemy>();
    chase_ = gameObject().getComponent<PackageEnemyChase>();
    animator_ = gameObject().getComponentInChildren<Animator>();
}

void PackageEnemyGun::update() {
    const float dt = engine().clock().deltaTime();
    trackPlayer(dt);
    const PackageEnemy* enemy = enemy_.get();
    const PackageEnemyChase* chase = chase_.get();
    const bool ready = enemy && !enemy->isDead() && !enemy->isStaggered() && chase && chase->holdingPosition();
    setShooting(ready);
    // Coming to fire (the player first seen, or seen again) takes a moment before the first shot.
    if (ready && !wasReady_) untilShot_ = std::max(untilShot_, reactionTime);
    wasReady_ = ready;
    if (!ready) return;
    // The countdown runs only while ready; time spent walking or staggered does not bring the next
    // shot closer.
    untilShot_ -= dt;
    if (untilShot_ > 0.0f) return;
    // Set before fire, so an attempt given up because the sight has closed still costs a full
    // interval.
    untilShot_ = fireInterval;
    fire();
}

void PackageEnemyGun::fire() {
    const PhysicsWorld* physics = physicsOf(*this);
    const auto player = player_.find(world());
    if (!physics || !player) return;
    const glm::vec3 muzzle = gameObject().position() + glm::vec3(0.0f, muzzleHeight, 0.0f);
    // The sight may have closed since the chase last looked.
    if (!clearLineOfSight(*physics, muzzle, *player)) return;
    glm::vec3 aim = player->aimPoint - muzzle;
    const float distance = glm::length(aim);
    if (distance < 1e-4f) return;
    Random& random = Random::global();
    if (random.value() >= hitChance(distance, playerSpeed_ > movingSpeed)) {
        // Aimed to miss: beside the player, to one side or the other.
        const glm::vec3 side =
            glm::normalize(glm::cross(aim / distance, glm::vec3(0.0f, 1.0f, 0.0f)) + glm::vec3(0.0f, 1e-4f, 0.0f));
        // aim still has its full length here, so the offset is in metres at the player's distance.
        // One metre at 10 metres is about 5.7 degrees, more than the default spread can turn back
        // to the aim point.
        aim += side * (random.value() < 0.5f ? -missOffset : missOffset);
    }
    const float u = random.value();
    const float v = random.value();
    const glm::vec3 direction = scatter(aim, aimSpread, u, v);
    ++shotsFired_;
    AudioSource* voice = gameObject().getComponent<AudioSource>();
    if (voice && shotSound) voice->playOneShot(shotSound);
    const auto hit = physics->raycast(muzzle, direction, range, enemySightMask());
    showShot(muzzle, direction, hit && !hitsPlayer(*hit, *player) ? &*hit : nullptr);
    // hits_ counts only bullets that lower health, so a player without a health component adds to
    // shotsFired_ alone.
    if (!hit || !hitsPlayer(*hit, *player) || !player->health) return;
    ++hits_;
    player->health->damage(damagePerHit, &gameObject(), false);
}

void PackageEnemyGun::showShot(const glm::vec3& muzzle, const glm::vec3& direction, const RaycastHit* missed) {
    CombatEffects* shown = CombatEffects::in(world(), effects);
    if (!shown) return;
    // The flash a little ahead of the figure's chest, where its rifle's muzzle is, so the player sees who fires.
    shown->spawn(CombatEffect::MuzzleFlash, muzzle + glm::normalize(direction) * 0.6f);
    if (missed) shown->bulletHit(*missed);
}

// Called every frame, so the flag is written only when it changes. A disabled animator is skipped:
// death clears the flag itself and then disables it.
void PackageEnemyGun::setShooting(bool shooting) {
    if (Animator* animator = animator_.get())
        if (animator->enabled() && animator->getBool("IsShoot") != shooting) animator->setBool("IsShoot", shooting);
}

}  // namespace aegis::game
