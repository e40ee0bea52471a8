#pragma once
// What every scripted enemy has in common, the variant-driven `EnemyBase` and the single-component
// `EnemyController` alike: health, its target, the aimed shot along its facing, the bullet and
// grenade deaths with the kill report, and flash-bang blindness. The two families differ only in
// what they do when they wake, are blinded, recover and die; those are the hooks below.
//
// Hits arrive as a `ShotReceiver` on the enemy's root: a bullet of the player's goes on to
// `GameController::hitEnemy` (which opens the fight and counts head shots) and comes back as
// `takeHit`; a frag blast is `hitByGrenade` at its centre, a flash-bang `hitByFlash` at its centre.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "game/player/player_layers.h"
#include "game/player/shot.h"

namespace aegis::game {

class LevelController;

class ScriptedEnemy : public Component, public ShotReceiver {
public:
    bool hasRagdoll = false;
    std::vector<Ref<Collider>> colliders;                         // off at start with a ragdoll, and at death
    bool isAboveGround = false;                                   // aims with pitch and fires from `centerPoint`
    float fireSpeed = 1.0f;                                       // seconds between shots
    int enemyShootLayerMask = AllLayers & ~layerBit(EnemyLayer);  // its own body is not in the way
    Ref<GameObject> bulletPoint;                                  // the muzzle; its first child is the muzzle flash
    std::shared_ptr<const AudioClip> fireSound;
    int HP = 100;
    Ref<Animator> animator;
    Ref<GameObject> target;
    Ref<LevelController> levelController;
    bool isDead = false;
    bool isFlashed = false;
    Ref<GameObject> centerPoint;
    float flashDuration = 0.0f;

    // Entry points of the level's triggers, the mission's hit route and the player's grenades.
    // A second wake, and any wake while blinded or dead, is ignored.
    void sawPlayerInRange(GameObject* player);
    void takeHit(int hitStrength, GameObject& enemyObj, const glm::vec3& direction);
    void hitByGrenade(float damage, const glm::vec3& grenadePos);
    void hitByFlash(const glm::vec3& flashPos);

    void receiveShot(const Shot& shot) override;
    void receiveFlash(float seconds, const glm::vec3& center) override;

    // One aimed shot along the enemy's facing; true when it was fired (sound, muzzle flash,
    // "Fire"). Nothing without a target or once dead.
    bool fireAtPlayer();

    // Turns toward the target by the fraction 10 × frameTime (with pitch only above ground).
    void faceTarget(float frameTime);

    bool woken() const { return woken_; }
    int shotsFired() const { return shotsFired_; }

    void awake() override;
    void onEnable() override;

protected:
    // Damage one shot does to the player.
    virtual int shotDamage() const = 0;
    // Above ground, a shot is fired whatever the ray meets first (only the player is hurt).
    virtual bool firesAtAnythingAboveGround() const { return false; }
    // Longest random delay between a flash-bang and the blindness showing.
    virtual float flashDelayMax() const = 0;
    virtual void activate() = 0;      // woken: the script starts
    virtual void stopForFlash() = 0;  // blinded: the script stops
    virtual void showFlashed() {}     // the blindness shows (after the short delay)
    virtual void recover() = 0;       // the blindness is over
    virtual void stopForDeath() = 0;  // dead: the script stops for good

    GameObject* playerObject() const;  // the player's body the mission holds, else the one it saw, else the scene's

private:
    void flashEnemy();
    void removeFlash();
    void dieEnemy(GameObject& hitOnObj, const glm::vec3& direction);
    void decreadeHPByGrenade(int loss);
    void disableColliders();
    void reportKill();
    void setAiming(bool aiming);

    Ref<GameObject> seenPlayer_;
    bool woken_ = false;
    bool started_ = false;
    int shotsFired_ = 0;
};

// The scripted enemy of `object` or of its nearest ancestor that has one.
ScriptedEnemy* findScriptedEnemy(const GameObject& object);

}  // namespace aegis::game
