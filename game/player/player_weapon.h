#pragma once
// One firearm in the player's hands: its record, its magazine, its reload and the pace of its
// shots. The shooting code says each frame whether the trigger is held and where the aim points;
// the weapon decides whether a shot goes off (automatic weapons keep firing while held, others
// fire once per pull).
#include <memory>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "game/player/hit_scan.h"
#include "game/player/weapon_record.h"

namespace aegis::game {

class CombatEffects;

class PlayerWeapon : public Component {
public:
    std::shared_ptr<const WeaponRecord> record;  // null: the fallback pistol (with a log line)
    int weaponNumber = 0;                        // its slot in the player's weapon list
    // Played on the nearest AudioSource of the weapon or the player above it; none: silent.
    std::shared_ptr<const AudioClip> shotSound;
    std::shared_ptr<const AudioClip> reloadSound;
    std::shared_ptr<const AudioClip> emptySound;  // the trigger pulled on an empty magazine

    const WeaponRecord& stats() const;
    int bulletsLeft() const { return bulletsLeft_; }
    int bulletsPerMagazine() const { return stats().magazineSize; }
    bool isReloading() const { return reloading_; }
    // How far the reload in progress has come, 0..1 over the record's reloadTime; 0 when not reloading.
    float reloadFraction() const;
    // Shots gone off since the weapon was made (the view model kicks on each new one).
    int shotsFired() const { return shotsFired_; }
    // Not reloading and past the fire interval: a pull now would shoot (or start the reload when empty).
    bool readyToFire() const;

    // The trigger this frame. Fires when the weapon is ready: not reloading, loaded, past its fire
    // interval and, for a single-shot weapon, pulled anew. An empty magazine starts a reload.
    // True when a shot went off. `attacker` is who the shot comes from (the player).
    bool trigger(bool held, const PhysicsWorld& physics, const BulletPath& aim, GameObject* attacker,
                 HitTally* tally = nullptr);
    // Starts the reload routine; false when already reloading or the magazine is full.
    bool reload();
    // Fills the magazine at once (a fresh weapon, a new mission).
    void refill();

    void awake() override;
    void onDisable() override;

private:
    Ref<CombatEffects> effects_;  // the world's effects pool, found on the first shot
    Routine reloadRoutine(int ticket);
    void shoot(const PhysicsWorld& physics, const BulletPath& aim, GameObject* attacker, HitTally* tally);
    void playSound(const std::shared_ptr<const AudioClip>& clip) const;
    // Where a shot landed, heard there: the arsenal's impact or body-hit sound.
    void playLanding(const RaycastHit& hit) const;
    void loadRecordSounds();

    void showTracer(CombatEffects& effects, const BulletPath& pellet, const std::optional<RaycastHit>& hit) const;

    int bulletsLeft_ = 0;
    int shotsFired_ = 0;
    double reloadStart_ = 0.0;
    bool loaded_ = false;  // the magazine was filled once: waking later keeps what is left
    bool reloading_ = false;
    int reloadTicket_ = 0;  // which reload a waiting routine belongs to
    bool heldLastFrame_ = false;
    double nextShotTime_ = 0.0;
    Random random_;
};

}  // namespace aegis::game
