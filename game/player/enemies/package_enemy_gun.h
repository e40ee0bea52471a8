#pragma once
// A package enemy's rifle: while its chase holds position (in range, player in sight) and it is not
// staggered, it fires every `fireInterval` seconds from its muzzle height at the player's aim point,
// the first shot only `reactionTime` after it came to fire. Each shot is aimed true with the chance
// of hitting at that distance (`hitChanceNear` at `nearDistance` falling to `hitChanceFar` at
// `farDistance`), times `movingHitFactor` while the player moves faster than `movingSpeed`; else it
// is aimed `missOffset` metres beside the player. Either way the bullet is turned off its aim by up
// to `aimSpread` degrees and stops at walls. A bullet that reaches the player takes `damagePerHit`
// off the player's health. The Animator's "IsShoot" is set while it fires. The figures are the enemy
// record's (the prefab's fields); the defaults here only stand in for a record that leaves one out.
#include <memory>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/player/enemies/player_target.h"
#include "engine/physics/raycast_hit.h"

namespace aegis {
class Animator;
}  // namespace aegis

namespace aegis::game {

class CombatEffects;
class PackageEnemy;
class PackageEnemyChase;

class PackageEnemyGun : public Component {
public:
    float fireInterval = 0.6f;   // seconds between shots
    float damagePerHit = 6.0f;   // health off the player per bullet that reaches it
    float aimSpread = 3.0f;      // degrees: the widest a bullet strays from the aim
    float range = 60.0f;         // metres a bullet flies
    float muzzleHeight = 1.45f;  // metres above its feet
    float reactionTime = 0.8f;   // seconds from coming to fire to the first shot
    float hitChanceNear = 0.5f;  // chance a shot is aimed true at nearDistance or closer
    float nearDistance = 5.0f;
    float hitChanceFar = 0.1f;  // at farDistance or beyond
    float farDistance = 40.0f;
    float movingHitFactor = 0.5f;  // the chance is multiplied by this while the player moves
    float movingSpeed = 1.5f;      // metres per second above which the player counts as moving
    float missOffset = 1.0f;       // metres beside the player a shot aimed to miss goes
    // Heard from the enemy's own (spatial) sound source at every shot.
    std::shared_ptr<const AudioClip> shotSound;

    // The chance that a shot at `distance` metres is aimed true, the player moving or not.
    float hitChance(float distance, bool playerMoving) const;

    int shotsFired() const { return shotsFired_; }
    int hits() const { return hits_; }

    void start() override;
    void update() override;

private:
    void fire();
    // The muzzle flash, and the puff where a bullet that missed the player struck.
    void showShot(const glm::vec3& muzzle, const glm::vec3& direction, const RaycastHit* missed);
    void setShooting(bool shooting);

    void trackPlayer(float dt);

    // The enemy's own parts, found once in start rather than searched for every frame.
    PlayerTargetLookup player_;
    Ref<PackageEnemy> enemy_;
    Ref<PackageEnemyChase> chase_;
    Ref<Animator> animator_;
    Ref<CombatEffects> effects;
    float untilShot_ = 0.0f;
    bool wasReady_ = false;
    bool trackedPlayer_ = false;
    glm::vec3 lastPlayerPoint_{0.0f};
    float playerSpeed_ = 0.0f;
    int shotsFired_ = 0;
    int hits_ = 0;
};

}  // namespace aegis::game
