/*
 * Passes the enemy's start, flash, recovery and death on to the variant component its flags
 * choose. Each call looks the variant up again and does nothing without one. Only the turn of a
 * blinded enemy is done here.
 */
#include "game/enemies/scripted/enemy_base.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/enemies/scripted/enemy_hider.h"
#include "game/enemies/scripted/enemy_runner.h"
#include "game/enemies/scripted/enemy_stationary.h"
#include "game/enemies/scripted/enemy_strafer.h"

namespace aegis::game {

// The first flag set decides, with no fallback to the next: with isStationary and isRunner both
// set but only an EnemyRunner on the object, the answer is null.
EnemyVariant* EnemyBase::variant() const {
    EnemyVariant* found = nullptr;
    const char* wanted = "a variant";
    if (isStationary) {
        found = gameObject().getComponent<EnemyStationary>();
        wanted = "EnemyStationary";
    } else if (isStraffer) {
        found = gameObject().getComponent<EnemyStrafer>();
        wanted = "EnemyStrafer";
    } else if (isRunner) {
        found = gameObject().getComponent<EnemyRunner>();
        wanted = "EnemyRunner";
    } else if (isHider) {
        found = gameObject().getComponent<EnemyHider>();
        wanted = "EnemyHider";
    }
    if (!found && !missingLogged_) {
        missingLogged_ = true;
        Log::line("EnemyBase ", gameObject().path(), ": no ", wanted, " on the object; it stands still");
    }
    return found;
}

void EnemyBase::activate() {
    if (EnemyVariant* v = variant()) v->activateEnemy();
}

void EnemyBase::stopForFlash() {
    if (EnemyVariant* v = variant()) v->flashedEnemy();
}

void EnemyBase::showFlashed() { giveRandomRotation(); }

void EnemyBase::recover() {
    if (EnemyVariant* v = variant()) v->recoverFromFlash();
}

void EnemyBase::stopForDeath() {
    if (EnemyVariant* v = variant()) v->deadAction();
}

void EnemyBase::giveRandomRotation() {
    // Blinded, it turns to a random point of the ground around the origin.
    const int x = Random::Range(-100, 100);
    const int z = Random::Range(-100, 100);
    GameObject& self = gameObject();
    glm::vec3 d = glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)) - self.position();
    // Without the height it turns about the vertical axis only. A point almost exactly at its own
    // position gives no direction, so it then keeps its facing.
    d.y = 0.0f;
    if (glm::length(d) > 1e-4f) self.setRotation(math::lookRotation(d));
}

}  // namespace aegis::game
