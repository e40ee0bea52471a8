// How a terrorist shoots, is blinded, takes hits and dies: the fire timer, the bullets with their
// spread, the flash-bang countdown, `damageHit` with its alert broadcast and kill reports, and the
// ragdoll body that takes its place.
#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/terrorist/bullet_normal.h"
#include "game/enemies/terrorist/enemy_locator.h"
#include "game/enemies/terrorist/terrorist_controller.h"
#include "game/enemies/terrorist/terrorist_material.h"
#include "game/enemies/terrorist/terrorist_rocket.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"
#include "game/player/combat_effects.h"
#include "game/player/enemies/enemy_corpse_removal.h"
#include "game/player/enemies/enemy_radar.h"
#include "game/player/shot.h"

namespace aegis::game {

// Runs before `fire` in the frame, so a shot in the very frame the blindness ends is no longer
// displaced. A `flashTime` of 5 with frames of 0.02 s lasts about 250 frames.
void TerroristController::flashCountdown(float deltaTime) {
    if (!isFlashed) return;
    flashTime -= deltaTime;
    if (flashTime > 0.0f) return;
    isFlashed = false;
    setBool("isFlash", false);
    // Refilled here for the next flash, because `MakeEnemyFlash` sets no time itself.
    flashTime = initialFlashTime;
}

// `fireRate` is the seconds between shots, not shots per second. Time gathers only while "IsShoot"
// holds and is kept across pauses.
void TerroristController::fire(float deltaTime) {
    if (!getBool("IsShoot")) return;
    bulletTime += deltaTime;
    if (!(bulletTime > fireRate)) return;
    // The overshoot is dropped, so at most one bullet leaves per frame. With a `fireRate` of 0.1
    // and frames of 0.03 s, the sum passes the limit at 0.12 and shots come every fourth frame.
    bulletTime = 0.0f;
    // Counts the round but does not hold back the shot; the routines look at the count between
    // firing spells.
    FireBurst -= 1;
    spawnBullet();
    playShotSound();
}

// Falls back step by step: without a spawn point it fires from its own position, without a player
// straight ahead.
void TerroristController::spawnBullet() {
    if (!bullet) {
        problems_.line("bullet", "TerroristController on '" + gameObject().path() + "': no bullet to fire");
        return;
    }
    std::unique_ptr<GameObject> shot = bullet->build();
    if (!shot) return;
    const GameObject& self = gameObject();
    const glm::vec3 muzzle = bulletSpawnPoint ? bulletSpawnPoint->position() : self.position();
    const glm::vec3 target = player ? player->position() : muzzle + self.forward();
    glm::quat aim = math::lookRotation(target - muzzle);
    const float pitch = Random::Range(-bulletInaccuracy, bulletInaccuracy);
    const float yaw = Random::Range(-bulletInaccuracy, bulletInaccuracy);
    // Multiplied on the right, the spread turns about the bullet's own axes, so it is the same
    // whichever way the terrorist faces. Each angle lies within `bulletInaccuracy` degrees either
    // way.
    aim = aim * math::fromEulerDegrees(glm::vec3(pitch, yaw, 0.0f));
    glm::vec3 at = muzzle;
    if (isFlashed) {
        // Blindness shifts where the bullet starts, by whole units on each axis, not where it
        // points: the aim was worked out from the true muzzle, so the path runs beside the
        // intended line.
        const int n = bulletInaccuracyWhileFlashed;
        at += glm::vec3(static_cast<float>(Random::Range(-n, n)), static_cast<float>(Random::Range(-n, n)),
                        static_cast<float>(Random::Range(-n, n)));
    }
    shot->setPosition(at);
    shot->setRotation(aim);
    if (CombatEffects* effects = CombatEffects::in(world(), effects_))
        effects->spawn(CombatEffect::MuzzleFlash, muzzle + aim * glm::vec3(0.0f, 0.0f, -0.3f));
    // Must come before `adopt`: the move leaves `shot` empty.
    if (auto* flight = shot->getComponent<bulletNormal>()) flight->shooter = &gameObject();
    world().adopt(std::move(shot));
    ++shotsFired_;
}

// Flies straight at the target, with neither spread nor the blindness offset. Sound and count
// follow only a rocket that was really built.
void TerroristController::launchRocket() {
    if (!rocket) {
        problems_.line("rocket", "TerroristController on '" + gameObject().path() + "': no rocket to launch");
        return;
    }
    std::unique_ptr<GameObject> flight = rocket->build();
    if (!flight) return;
    const GameObject& self = gameObject();
    const glm::vec3 muzzle = bulletSpawnPoint ? bulletSpawnPoint->position() : self.position();
    const glm::vec3 target = player ? player->position() : muzzle + self.forward();
    flight->setPosition(muzzle);
    flight->setRotation(math::lookRotation(target - muzzle));
    if (auto* r = flight->getComponent<TerroristRocket>()) r->shooter = &gameObject();
    world().adopt(std::move(flight));
    playShotSound();
    ++rocketsFired_;
}

// Plays the clips in turn, not at random: three clips give 0, 1, 2, 0. The range test also covers
// an empty list, and an empty entry is passed over in silence but still takes its turn.
void TerroristController::playShotSound() {
    if (index < 0 || index >= static_cast<int>(FireSound.size())) return;
    if (audioController && FireSound[static_cast<std::size_t>(index)])
        audioController->playOneShot(FireSound[static_cast<std::size_t>(index)]);
    if (++index >= static_cast<int>(FireSound.size())) index = 0;
}

void TerroristController::MakeEnemyFlash() {
    // Every body part in sight of the blast passes it on: the first blinds, the others change nothing.
    if (dead || isFlashed) return;
    playRandom(flashSound, "flashSound");
    setBool("isFlash", true);
    isFlashed = true;
}

// Both frame and centre must match, so two blasts at different places in one frame each count, and
// so does a second blast at the same place in a later frame.
bool TerroristController::alreadyHitBy(const Shot& blast) {
    const std::int64_t frame = engine().clock().frameCount();
    if (frame == lastBlastFrame_ && glm::all(glm::equal(blast.attackerPosition, lastBlastCenter_))) return true;
    lastBlastFrame_ = frame;
    lastBlastCenter_ = blast.attackerPosition;
    return false;
}

// Non-finite damage is turned away because a NaN health would fail the `Health > 0` test below and
// count as a death. The alarm loop also reaches this terrorist, whose own `getAlert` clears
// `canAlertOther`, so later hits raise no further alarm.
void TerroristController::damageHit(float damage, const glm::vec3& attackDir, const glm::vec3& attackerPos,
                                    GameObject* /*attacker*/, bool /*isPlayer*/, bool /*isExplosion*/,
                                    bool isHeadShot) {
    // A body on the ground takes no more hits: no flinch, no cry, no second report.
    if (dead || !std::isfinite(damage)) return;
    setTrigger("HitTrg");
    playRandom(HitSound, "HitSound");
    Health -= damage;
    // With 100 at the start and 30 taken the bar gets 0.7; a total of 0 would divide by zero and
    // shows an empty bar instead.
    if (HealthLocator) HealthLocator->updateBarValue(totalhealth > 0.0f ? Health / totalhealth : 0.0f);
    // Before the death test: a single killing shot still raises the alarm.
    if (canAlertOther)
        for (TerroristController* other : world().findObjectsOfType<TerroristController>()) other->getAlert();
    if (Health > 0.0f) return;
    Health = 0.0f;
    if (HealthLocator) HealthLocator->DestroyHealthBar();
    // Kept in members because `pushDeathImpulse` needs them later, deep inside `Dead`.
    attackerPos2 = attackerPos;
    attackDir2 = attackDir;
    // Set before the reports and `Dead`, so that a hit or alert they might cause returns at once
    // and the kill is counted once.
    dead = true;
    if (LevelController* level = LevelController::instance()) level->EnemyKilled(&gameObject());
    if (isHeadShot)
        if (GameController* mission = GameController::instance()) mission->AddHeadShot();
    Dead();
}

void TerroristController::Dead() {
    defaultAnim();
    playRandom(DeadSound, "DeadSound");
    // A killing shot may have started the alert routine a moment earlier, through the alarm in
    // `damageHit`; left running it would go on driving the animator and `CurrentBehave`.
    stopAllRoutines();
    // The dead raise no alarm: a shout still due from the alert is dropped.
    cancelInvoke(&TerroristController::AlerfSoundWithDelay);
    // With no body to leave behind it stays where it fell, but it no longer thinks or shoots.
    stepped_ = false;
    removeFromRadar(gameObject());
    RagdollInstantiate();
}

// Without a replacement, or if it cannot be built, the function returns early and the fallen body
// stays in the world.
void TerroristController::RagdollInstantiate() {
    if (!deadReplacement) return;
    std::unique_ptr<GameObject> body = deadReplacement->build();
    if (!body) return;
    GameObject& self = gameObject();
    body->setPosition(self.position());
    body->setRotation(self.rotation());
    GameObject& ragdoll = world().adopt(std::move(body));
    deadRagdoll = &ragdoll;
    RemoveBodyComponent = ragdoll.getComponent<EnemyCorpseRemoval>();
    if (CurrentMat)
        if (auto* look = ragdoll.getComponent<terroristMaterial>()) look->MaterialChange(SurfaceLook::of(*CurrentMat));
    // The pose is copied before the push, so the limbs are pushed from where the living body had
    // them.
    CopyTransformsRecurse(self, ragdoll);
    pushDeathImpulse();
    if (RemoveBodyComponent) {
        RemoveBodyComponent->setEnabled(true);
        RemoveBodyComponent->beginStay();
    }
    // Last, because the pose copy and the push still read this object's transforms.
    world().destroy(self);
}

// Tries first to push just the limb that was hit, with 50 along the shot; if the cast is not made
// or finds no rigid body, every limb is pushed away from the attacker. `deadRagdoll` must already
// be set.
void TerroristController::pushDeathImpulse() {
    const PhysicsWorld* physics = physicsOf(*this);
    if (physics && attackDir2.x != 0.0f) {
        const auto hit = physics->sphereCast(attackerPos2, 0.2f, attackDir2, 750.0f, raymask);
        if (hit && hit->rigidbody) {
            hit->rigidbody->addForce(attackDir2 * 50.0f, ForceMode::Impulse);
            return;
        }
    }
    // Starting 2.5 below the attacker gives the push some lift. With the attacker at the origin
    // and the body at (6, 0, 0), `away` is (6, 2.5, 0), of length 6.5, and `u` is about (0.92,
    // 0.38, 0).
    const glm::vec3 from = attackerPos2 + glm::vec3(0.0f, -2.5f, 0.0f);
    const glm::vec3 away = gameObject().position() - from;
    // Normalising a vector of no length would give NaN, so a body exactly at that point is pushed
    // straight up.
    const glm::vec3 u = glm::length(away) > 1e-5f ? glm::normalize(away) : glm::vec3(0.0f, 1.0f, 0.0f);
    for (Rigidbody* limb : deadRagdoll->getComponentsInChildren<Rigidbody>())
        limb->addForce(u * Random::Range(5.0f, 10.0f), ForceMode::Impulse);
}

// Walks the ragdoll's children and looks for each by name in the living body: parts without a
// namesake keep the prefab's pose. A parent is placed before its children, as moving it afterwards
// would carry them along. Parts are switched on to match, never off.
void TerroristController::CopyTransformsRecurse(const GameObject& src, GameObject& dst) {
    dst.setPosition(src.position());
    dst.setRotation(src.rotation());
    if (src.activeSelf()) dst.setActive(true);
    for (std::size_t i = 0; i < dst.childCount(); ++i) {
        GameObject* c = dst.child(i);
        if (const GameObject* s = c ? src.findChild(c->name()) : nullptr) CopyTransformsRecurse(*s, *c);
    }
}

}  // namespace aegis::game
