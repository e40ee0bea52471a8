#include "game/player/enemies/package_enemy.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/player/enemies/enemy_body_part.h"
#include "game/player/enemies/enemy_corpse_removal.h"
#include "game/player/enemies/enemy_radar.h"
#include "game/player/enemies/enemy_ragdoll.h"

namespace aegis::game {

void PackageEnemy::onEnable() {
    // Shown for the first time: the level has released it.
    if (radarAsked_ || dead_) return;
    radarAsked_ = true;
    showOnRadar(gameObject());
}

void PackageEnemy::damage(float amount, const glm::vec3& direction, const glm::vec3& /*attackerPosition*/,
                          GameObject* /*attacker*/, bool /*fromPlayer*/, bool /*explosion*/) {
    if (dead_ || !(amount > 0.0f)) return;
    Health = std::max(0.0f, Health - amount);
    if (Health <= 0.0f) {
        die(direction);
        return;
    }
    // A hit it survives makes it flinch: the controller's top layer lays a short recoil of the
    // head over whatever it is doing, so a player sees the hit land. The chest stays put: a steady aim
    // (and automatic fire) keeps finding it.
    if (auto* animator = gameObject().getComponentInChildren<Animator>()) animator->setTrigger("Hit");
}

void PackageEnemy::damagePart(const Shot& shot, const EnemyBodyPart& part) {
    if (dead_) return;
    const GameObject& limb = part.gameObject();
    const Collider* collider = limb.getComponent<Collider>();
    struckBody_ = collider ? collider->attachedRigidbody() : limb.getComponentInParent<Rigidbody>();
    damage(shot.damage * part.damageMultiplier, shot.direction, shot.attackerPosition, shot.attacker.get(),
           shot.fromPlayer, false);
}

bool PackageEnemy::alreadyHitBy(const Shot& blast) {
    const std::int64_t frame = engine().clock().frameCount();
    if (frame == lastBlastFrame_ && glm::all(glm::equal(blast.attackerPosition, lastBlastCenter_))) return true;
    lastBlastFrame_ = frame;
    lastBlastCenter_ = blast.attackerPosition;
    return false;
}

void PackageEnemy::receiveShot(const Shot& shot) {
    if (shot.explosion) {
        if (alreadyHitBy(shot)) return;
        struckBody_.reset();
    }
    damage(shot.damage, shot.direction, shot.attackerPosition, shot.attacker.get(), shot.fromPlayer, shot.explosion);
}

bool PackageEnemy::isStaggered() const { return !dead_ && engine().clock().time() < staggerUntil_; }

void PackageEnemy::receiveFlash(float seconds) {
    if (dead_ || !(seconds > 0.0f)) return;
    staggerUntil_ = std::max(staggerUntil_, engine().clock().time() + seconds);
}

void PackageEnemy::die(const glm::vec3& direction) {
    dead_ = true;
    GameObject& self = gameObject();
    if (auto* agent = self.getComponent<NavMeshAgent>()) {
        agent->stop();
        agent->setEnabled(false);
    }
    if (auto* animator = self.getComponentInChildren<Animator>()) {
        animator->setBool("IsShoot", false);
        animator->setTrigger("Die");
        // The ragdoll poses the limbs from now on.
        animator->setEnabled(false);
    }
    const float length = glm::length(direction);
    const glm::vec3 push = length > 1e-4f ? direction / length * deathImpulse : glm::vec3(0.0f);
    goLimp(self, struckBody_.get(), push);
    removeFromRadar(self);
    if (!friendly)
        if (MissionLink* link = reporter_.link(engine(), "a package enemy's death")) link->packageEnemyKilled(self);
    EnemyCorpseRemoval* corpse = self.getComponent<EnemyCorpseRemoval>();
    if (!corpse) corpse = &self.addComponent<EnemyCorpseRemoval>();
    corpse->beginStay();
}

}  // namespace aegis::game
