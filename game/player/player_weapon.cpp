/*
 * Runs one gun: trigger() checks the hold, the reload, the fire interval and the magazine, then
 * shoot() fires one bullet per pellet and feeds the hits to the tally, the effects, the landing
 * sound and the tracer. The weapon's figures come through stats(), so a gun without a record works
 * on the fallback. A reload is a routine that waits and then fills the magazine. trigger() expects
 * a call each frame, released frames included, because it finds a new pull by comparing with the
 * call before.
 */
#include "game/player/player_weapon.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/asset_registry.h"
#include "engine/store/settings_store.h"
#include "game/player/combat_effects.h"
#include "game/player/player_weapons.h"
#include "game/player/shot_delivery.h"
#include "game/state/stored_keys.h"

namespace aegis::game {

// The static keeps the fallback alive, so the reference stays valid for a weapon without a record.
const WeaponRecord& PlayerWeapon::stats() const {
    static const std::shared_ptr<const WeaponRecord> fallback = fallbackWeaponRecord();
    return record ? *record : *fallback;
}

void PlayerWeapon::awake() {
    if (!record) Log::line("PlayerWeapon '", gameObject().name(), "': no weapon record; it fires as a plain pistol");
    if (!loaded_) refill();
    loadRecordSounds();
}

void PlayerWeapon::loadRecordSounds() {
    // A sound set on the weapon object itself wins over the one its record names.
    AssetRegistry* assets = engine().service<AssetRegistry>();
    if (!record || !assets) return;
    const auto load = [&](std::shared_ptr<const AudioClip>& clip, const std::string& name) {
        if (clip || name.empty()) return;
        auto loaded = assets->get<AudioClip>(name);
        if (loaded)
            clip = std::move(loaded).value();
        else
            Log::line("PlayerWeapon '", gameObject().name(), "': the sound '", name,
                      "' did not load: ", loaded.error());
    };
    load(shotSound, record->shotSound);
    load(reloadSound, record->reloadSound);
    load(emptySound, record->emptySound);
}

void PlayerWeapon::refill() {
    loaded_ = true;
    bulletsLeft_ = stats().magazineSize;
}

void PlayerWeapon::onDisable() {
    // Putting the gun away abandons a reload in progress (hiding the object stops its routine).
    reloading_ = false;
    // A trigger still held when the gun comes back therefore counts as a new pull.
    heldLastFrame_ = false;
}

// The 1e-9 absorbs rounding in the clock: at 0.2999999999 s a shot due at 0.3 s may go. trigger()
// uses the same margin, so the two agree.
bool PlayerWeapon::readyToFire() const { return !reloading_ && world().clock().time() + 1e-9 >= nextShotTime_; }

bool PlayerWeapon::trigger(bool held, const PhysicsWorld& physics, const BulletPath& aim, GameObject* attacker,
                           HitTally* tally) {
    const bool pulledAnew = held && !heldLastFrame_;
    // Stored before the early returns, so a trigger held through a reload is not taken for a new
    // pull afterwards.
    heldLastFrame_ = held;
    if (!held || reloading_) return false;
    if (!stats().automatic && !pulledAnew) return false;
    const double now = world().clock().time();
    if (now + 1e-9 < nextShotTime_) return false;
    if (bulletsLeft_ <= 0) {
        // An automatic gun held down gets here without a new pull once it is empty; it then makes
        // no click, but the reload below can still start.
        if (pulledAnew) playSound(emptySound);
        // "AutoReload" (on unless stored 0): a pull on an empty magazine starts the reload.
        const SettingsStore* store = engine().service<SettingsStore>();
        if (!store || store->getInt(StoredKeys::autoReloadKey, 1) != 0) reload();
        return false;
    }
    // Counted from now, not from when the shot was due. With an interval of 0.1 s and frames of
    // 0.016 s, the second shot goes at 0.112 s and the third is due at 0.212 s.
    nextShotTime_ = now + stats().fireInterval;
    --bulletsLeft_;
    // Raised before shoot(), since showTracer() goes by the number of the current shot.
    ++shotsFired_;
    playSound(shotSound);
    shoot(physics, aim, attacker, tally);
    return true;
}

void PlayerWeapon::shoot(const PhysicsWorld& physics, const BulletPath& aim, GameObject* attacker, HitTally* tally) {
    const WeaponRecord& weapon = stats();
    Shot shot;
    shot.damage = weapon.damage;
    shot.attacker = attacker;
    shot.attackerPosition = attacker ? attacker->position() : aim.origin;
    shot.fromPlayer = true;
    BulletPath pellet = aim;
    // The record's range replaces the one the caller put in the aim.
    pellet.range = weapon.range;
    CombatEffects* effects = CombatEffects::in(world(), effects_);
    std::optional<RaycastHit> lastHit;
    // One landing sound a shot however many pellets it has, a body before a wall.
    std::optional<RaycastHit> heard;
    const auto inBody = [](const RaycastHit& h) { return findShotReceiver(*h.gameObject) != nullptr; };
    for (int i = 0; i < weapon.pellets; ++i) {
        // Scattered from the original aim, not from the pellet before, so the spread does not add
        // up.
        pellet.direction = scatter(aim.direction, weapon.spread, random_.value(), random_.value());
        const auto hit = fireBullet(physics, pellet, shot);
        if (hit && tally) tally->count(*hit);
        if (hit && effects) effects->bulletHit(*hit);
        if (hit && hit->gameObject && (!heard || (!inBody(*heard) && inBody(*hit)))) heard = hit;
        // A miss clears it, so it stays paired with the last pellet's direction, which the tracer
        // follows.
        lastHit = hit;
    }
    if (heard) playLanding(*heard);
    if (effects) showTracer(*effects, pellet, lastHit);
}

void PlayerWeapon::playLanding(const RaycastHit& hit) const {
    const PlayerWeapons* arsenal = gameObject().getComponentInParent<PlayerWeapons>();
    AudioSystem* audio = engine().service<AudioSystem>();
    if (!arsenal || !audio) return;
    const auto& clip = findShotReceiver(*hit.gameObject) ? arsenal->enemyHitSound : arsenal->impactSound;
    if (clip) audio->playClipAtPoint(clip, hit.point);
}

void PlayerWeapon::showTracer(CombatEffects& effects, const BulletPath& pellet,
                              const std::optional<RaycastHit>& hit) const {
    const int every = stats().tracerEvery;
    // With tracerEvery at 3, shots 3, 6 and 9 leave a tracer; 0 or less means none and also keeps
    // the remainder from dividing by zero.
    if (every <= 0 || shotsFired_ % every != 0) return;
    // From about where the muzzle shows (below and right of the eyes) to where the bullet stopped.
    const glm::vec3 direction = glm::normalize(pellet.direction);
    // Looking almost straight up or down, the cross product with the y axis would shrink towards
    // zero and could not be normalized, so the x axis steps in.
    const glm::vec3 reference = std::abs(direction.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 right = glm::normalize(glm::cross(direction, reference));
    const glm::vec3 up = glm::cross(right, direction);
    const glm::vec3 muzzle = pellet.origin + direction * 0.7f + right * 0.14f - up * 0.12f;
    const glm::vec3 end = hit ? hit->point : pellet.origin + direction * pellet.range;
    effects.spawn(CombatEffect::Tracer, muzzle, end);
}

float PlayerWeapon::reloadFraction() const {
    if (!reloading_) return 0.0f;
    const float time = stats().reloadTime;
    // Avoids dividing by zero; the negated test catches NaN too.
    if (!(time > 0.0f)) return 1.0f;
    return glm::clamp(static_cast<float>(world().clock().time() - reloadStart_) / time, 0.0f, 1.0f);
}

void PlayerWeapon::playSound(const std::shared_ptr<const AudioClip>& clip) const {
    if (!clip) return;
    if (AudioSource* source = gameObject().getComponentInParent<AudioSource>()) source->playOneShot(clip);
}

bool PlayerWeapon::reload() {
    // A hidden weapon refuses, as hiding stops the routine that would finish the reload.
    if (reloading_ || bulletsLeft_ >= stats().magazineSize || !isActiveAndEnabled()) return false;
    reloading_ = true;
    reloadStart_ = world().clock().time();
    playSound(reloadSound);
    startRoutine(reloadRoutine(++reloadTicket_));
    return true;
}

Routine PlayerWeapon::reloadRoutine(int ticket) {
    co_await wait(stats().reloadTime);
    // If the gun was put away and a second reload has begun, reloading_ is true again; only the
    // ticket tells the first routine that it is stale.
    if (!reloading_ || ticket != reloadTicket_) co_return;
    bulletsLeft_ = stats().magazineSize;
    reloading_ = false;
}

}  // namespace aegis::game
