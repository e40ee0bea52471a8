#include "game/enemies/scripted/scripted_enemy.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/scripted/scripted_enemy_rules.h"
#include "game/hud/radar/map_marker.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"
#include "game/player/enemies/enemy_ragdoll.h"
#include "game/player/enemies/player_target.h"
#include "game/player/player_health.h"
#include "game/state/globals.h"

namespace aegis::game {

namespace {
constexpr float ShotRange = 100.0f;
constexpr float RagdollPush = 5.0f;  // impulse per unit of the killing shot's direction
}  // namespace

ScriptedEnemy* findScriptedEnemy(const GameObject& object) { return object.getComponentInParent<ScriptedEnemy>(); }

void ScriptedEnemy::awake() {
    if (!animator) animator = gameObject().getComponent<Animator>();
    // Levels keep their enemies in groups ("Level5/Enemies/Guard"): the level is the nearest
    // ancestor that has a controller, not necessarily the parent.
    if (!levelController) {
        if (GameObject* parent = gameObject().parent())
            levelController = parent->getComponentInParent<LevelController>();
    }
}

void ScriptedEnemy::onEnable() {
    if (started_) return;
    started_ = true;
    // A group of enemies must not idle in step.
    if (animator) animator->play("IdleUnAware", -1, Random::Range(0.0f, 1.0f));
    if (hasRagdoll) disableColliders();
    // Brought out by one of its level's waves after the fight began: it comes out fighting.
    if (levelController && (levelController->allEnemiesActive || levelController->currentPointIndex() >= 0))
        sawPlayerInRange(playerObject());
}

void ScriptedEnemy::sawPlayerInRange(GameObject* player) {
    if (isFlashed || isDead || woken_ || !player) return;
    woken_ = true;
    target = player;
    seenPlayer_ = player;
    setAiming(true);
    activate();
}

void ScriptedEnemy::setAiming(bool aiming) {
    if (animator) animator->setBool("aimPlayer", aiming);
}

GameObject* ScriptedEnemy::playerObject() const {
    if (levelController && levelController->gc && levelController->gc->playerBody)
        return levelController->gc->playerBody.get();
    if (GameController* gc = GameController::instance(); gc && gc->playerBody) return gc->playerBody.get();
    if (seenPlayer_) return seenPlayer_.get();
    const auto player = findPlayerTarget(world());
    return player ? player->body : nullptr;
}

void ScriptedEnemy::faceTarget(float frameTime) {
    if (!target) return;
    GameObject& self = gameObject();
    self.setRotation(turnToward(self.rotation(), self.position(), target->position(), isAboveGround, frameTime));
}

bool ScriptedEnemy::fireAtPlayer() {
    if (!target || isDead) return false;
    const PhysicsWorld* physics = physicsOf(*this);
    if (!physics) return false;
    GameObject& self = gameObject();
    const GameObject* muzzle = isAboveGround && centerPoint ? centerPoint.get() : bulletPoint.get();
    const glm::vec3 origin = muzzle ? muzzle->position() : self.position() + glm::vec3(0.0f, 1.45f, 0.0f);
    const auto hit = physics->raycast(origin, self.forward(), ShotRange, enemyShootLayerMask);
    if (!hit || !hit->gameObject) return false;
    const bool onPlayer = hit->gameObject->compareTag(PlayerTag);
    // A shot that would miss is not fired at all, unless it comes from above.
    if (!onPlayer && !(isAboveGround && firesAtAnythingAboveGround())) return false;
    if (onPlayer) {
        if (PlayerHealth* health = hit->gameObject->getComponentInParent<PlayerHealth>())
            health->damage(static_cast<float>(shotDamage()), &self, false);
    }
    if (fireSound) {
        if (AudioSystem* audio = engine().service<AudioSystem>()) audio->playClipAtPoint(fireSound, target->position());
    }
    if (bulletPoint && bulletPoint->childCount() > 0) bulletPoint->child(0)->setActive(true);
    if (animator) animator->setTrigger("Fire");
    ++shotsFired_;
    return true;
}

void ScriptedEnemy::receiveShot(const Shot& shot) {
    if (isDead) return;
    if (shot.explosion) {
        hitByGrenade(shot.damage, shot.attackerPosition);
        return;
    }
    if (!shot.fromPlayer) return;
    GameObject& struck = shot.struck ? *shot.struck : gameObject();
    // The mission sees every hit first: it opens the fight and counts head shots, then hands the
    // hit back as takeHit.
    if (GameController* gc = GameController::instance())
        gc->hitEnemy(shot.damage, struck, shot.direction);
    else
        takeHit(static_cast<int>(std::lround(shot.damage)), struck, shot.direction);
}

void ScriptedEnemy::receiveFlash(float /*seconds*/, const glm::vec3& center) { hitByFlash(center); }

void ScriptedEnemy::takeHit(int hitStrength, GameObject& enemyObj, const glm::vec3& direction) {
    if (isDead) return;
    HP -= hitStrength;
    if (HP < 1) {
        dieEnemy(enemyObj, direction);
        return;
    }
    if (animator) animator->setTrigger("Hit");  // the flinch layer shows the hit land
    // Shot at before its level's fight opened (a level opened only by its trigger): it fights back.
    if (!woken_) sawPlayerInRange(playerObject());
}

void ScriptedEnemy::dieEnemy(GameObject& hitOnObj, const glm::vec3& direction) {
    stopForDeath();
    isDead = true;
    cancelInvoke();
    stopAllRoutines();
    if (!hasRagdoll) {
        if (animator) animator->setTrigger("dieByBullet");
    } else {
        if (animator) animator->setEnabled(false);
        const Collider* collider = hitOnObj.getComponent<Collider>();
        Rigidbody* struck = collider ? collider->attachedRigidbody() : hitOnObj.getComponentInParent<Rigidbody>();
        goLimp(gameObject(), struck, direction * RagdollPush);
    }
    reportKill();
    disableColliders();
    target.reset();
}

void ScriptedEnemy::hitByGrenade(float /*damage*/, const glm::vec3& grenadePos) {
    decreadeHPByGrenade(grenadeLoss(glm::distance(gameObject().position(), grenadePos)));
}

void ScriptedEnemy::decreadeHPByGrenade(int loss) {
    if (isDead || loss <= 0) return;
    HP -= loss;
    if (HP > 0) return;
    stopForDeath();
    HP = 0;
    isDead = true;
    cancelInvoke();
    stopAllRoutines();
    if (animator) {
        animator->applyRootMotion = true;
        animator->setTrigger(Random::Range(0, 2) == 0 ? "dieByGrenade1" : "dieByGrenade2");
    }
    disableColliders();
    reportKill();
    target.reset();
}

void ScriptedEnemy::hitByFlash(const glm::vec3& flashPos) {
    // The dead stay dead; a second flash replaces the first instead of adding a second chain.
    if (isDead) return;
    cancelInvoke(&ScriptedEnemy::flashEnemy);
    cancelInvoke(&ScriptedEnemy::removeFlash);
    isFlashed = true;
    stopForFlash();
    flashDuration = flashSeconds(glm::distance(gameObject().position(), flashPos), Globals::currentLevelNumber);
    invoke(&ScriptedEnemy::flashEnemy, Random::Range(0.0f, flashDelayMax()));
    invoke(&ScriptedEnemy::removeFlash, flashDuration);
}

void ScriptedEnemy::flashEnemy() {
    if (isDead) return;
    isFlashed = true;
    if (levelController && levelController->gc) levelController->gc->showFlashEffect();
    showFlashed();
    setAiming(false);
    if (animator) animator->setTrigger("flashed");
}

void ScriptedEnemy::removeFlash() {
    if (isDead) return;
    isFlashed = false;
    setAiming(true);
    cancelInvoke();
    target = playerObject();
    woken_ = true;
    recover();
}

void ScriptedEnemy::disableColliders() {
    for (const auto& collider : colliders)
        if (collider) collider->setEnabled(false);
}

void ScriptedEnemy::reportKill() {
    removeFromMaps(gameObject());  // a dead gunman is off the radar and the level map
    if (levelController)
        levelController->EnemyKilled(&gameObject());
    else
        Log::line("scripted enemy ", gameObject().path(), ": no level to report its death to");
}

}  // namespace aegis::game
