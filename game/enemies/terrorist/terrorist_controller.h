#pragma once
// One terrorist of a level: it thinks, moves, aims and shoots. Before it is alerted it runs the quiet
// behaviour the level chose for it (stand in a pose, sweep its aim, patrol between walking points,
// run to a point); once alerted it runs, for the rest of its life, the alert routine of its type
// label `MyName`. The per-frame step reads `CurrentBehave`: it notices arrival, turns the body to the
// player, switches the "IsShoot" animation parameter, and while "IsShoot" holds it fires bullets at
// `fireRate`. Hits arrive through the EnemyDamageRelay of its body parts (`damageHit`); the first
// hit on a terrorist not yet alerted alerts every terrorist of the scene. At 0 health it reports the
// kill (and a head shot) to the mission and is replaced by its ragdoll body.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/once_log.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/enemies/terrorist/terrorist_types.h"

namespace aegis {
class Animator;
class AudioClip;
class AudioSource;
class MeshRenderer;
class NavMeshAgent;
class Prefab;
}  // namespace aegis

namespace aegis::game {

class CombatEffects;

class EnemyLocator;
class EnemyCorpseRemoval;
struct Shot;

using SoundList = NonEmptyList<std::shared_ptr<const AudioClip>>;

class TerroristController : public Component {
public:
    // Fields in the order of the level data's description of a terrorist.
    Ref<EnemyLocator> HealthLocator;
    float bulletInaccuracy = 0.0f;
    int bulletInaccuracyWhileFlashed = 0;
    float flashTime = 5.0f;
    float initialFlashTime = 5.0f;
    float Health = 100.0f;
    float totalhealth = 100.0f;
    float fireRate = 2.0f;
    float AlertTime = 0.0f;
    int FireClipSize = 15;
    std::string MyName;
    Ref<MeshRenderer> CurrentMat;
    bool PingPong = false;
    bool canCrouch = false;
    Enemies TypeOfEnemies = Enemies::Select;
    Behave CurrentBehave = Behave::Select;
    std::vector<glm::vec3> WalkingPoints;
    std::vector<glm::vec3> AlertPoints;
    std::vector<glm::vec3> CoverPoints;
    bool MoveAndFireWaitNext = false;
    int FireBurst = 15;
    WholeRange AttackDelay;
    WholeRange CoverDelay;
    WholeRange FireTime;
    bool OnStartGoCover = false;
    bool HideFireAfterCover = false;
    bool AttackCoverThenAttack = false;
    NonEmptyList<int> Hide_And_Fire;
    NonEmptyList<int> Up_Down;
    bool isFireWhileRunning = false;
    bool AttackToCover_Hide = false;
    bool isCoverInOut = false;
    NonEmptyList<int> CoverInOut;
    bool WaitForCoverDelay = false;
    bool WaitForAttackDelay = false;
    std::vector<glm::vec3> MoveWhileFire;
    int up_down_index = 0;
    int coverCount = 0;
    int Hide_FireCount = 0;
    int AttackingCount = 0;
    Ref<NavMeshAgent> navAgent;
    Ref<Animator> Anim;
    float walkSpeed = 4.0f;
    float _walkSpeedAnim = 0.2f;
    float runSpeed = 10.0f;
    float _runSpeedAnim = 0.8f;
    NonEmptyList<float> StandingAnim;
    float aimingX = 0.0f;
    float aimingY = 0.0f;
    int indexOfStandingAnim = 0;
    bool randomStanding = false;
    Ref<GameObject> player;
    bool canAlertOther = false;
    std::shared_ptr<const Prefab> bullet;
    Ref<GameObject> bulletSpawnPoint;
    SoundList FireSound, AlertSounds, DeadSound, HitSound, ReloadSound, flashSound;
    Ref<AudioSource> audioSouce;
    Ref<AudioSource> audioController;
    int index = 0;
    bool IsPlayerWalking = false;
    bool isFlashed = false;
    float bulletTime = 0.0f;
    float smoothDelta = 0.0f;
    bool AlertDelayTime = true;
    bool DontGoToAtack = false;
    float valueAimX = 0.0f;
    float valueAimY = 0.0f;
    int walkingIndex = 0;
    int MoveWhileFireIndex = 0;
    int runningIndex = 0;
    int CurrentCoverPoint = 0;
    bool isGoToCover = false;
    bool dead = false;
    std::shared_ptr<const Prefab> deadReplacement;
    // What a rocket launcher fires when it shoulders its launcher (a TerroristRocket); may be empty.
    std::shared_ptr<const Prefab> rocket;
    Ref<GameObject> deadRagdoll;
    Ref<EnemyCorpseRemoval> RemoveBodyComponent;
    glm::vec3 attackerPos2{0.0f};
    glm::vec3 attackDir2{0.0f};
    Ref<GameObject> myTransform;
    int raymask = 0;

    // Start-up and alert.
    void setup();
    void getAlert();
    void AlerfSoundWithDelay();

    // Locomotion and pose.
    void standing();
    void stoped();
    void defaultAnim();
    void walking();
    void RunningAnim();
    void runing(const std::string& Name);

    // Aim.
    void aiming();
    void aimingToPlayer();
    void StandingAimingToPlayer();
    void Standing_Roof_Aiming();

    // Point lists.
    void SetNavMeshAgentWalkingPoint();
    void SetNavMoveWhileFire();
    void SetAgentCoverPoint();
    void SetAgentAlertPoint();

    // Routines.
    void _roaming();
    // The alert routine `MyName` selects; false (nothing started) for a label without one.
    bool startAlertRoutine();
    // What the level data of a tactical terrorist lacks for its routines ("Up_Down is empty"); "" for none.
    std::string missingPatterns() const;
    int rocketsFired() const { return rocketsFired_; }
    // Entry `index` of a pattern, the index taken round the pattern's length; 0 for an empty one.
    static int patternEntryOf(const std::vector<int>& pattern, int index);
    // The next index of a pattern: back to 0 past its end.
    static int nextIndexOf(const std::vector<int>& pattern, int index);

    // Combat and death.
    void damageHit(float damage, const glm::vec3& attackDir, const glm::vec3& attackerPos, GameObject* attacker,
                   bool isPlayer, bool isExplosion, bool isHeadShot);
    void MakeEnemyFlash();
    void Dead();
    void RagdollInstantiate();
    static void CopyTransformsRecurse(const GameObject& src, GameObject& dst);
    // Whether this blast (the same centre in the same frame) has already reached the terrorist
    // through another of its body parts; the first asking counts it.
    bool alreadyHitBy(const Shot& blast);

    // The arrival test of the per-frame step: within 0.5 of the agent's destination.
    bool arrived() const;
    // The components a terrorist fights with that it lacks ("NavMeshAgent, AudioSource"); "" for none.
    std::string missingParts() const;
    // Set once the creation checks found everything a terrorist needs.
    bool complete() const { return complete_; }
    // Alerted once: its alert routine runs for the rest of its life.
    bool alerted() const { return alerted_; }
    int shotsFired() const { return shotsFired_; }

    void awake() override;
    void start() override;
    void update() override;

private:
    Ref<CombatEffects> effects_;  // the world's effects pool, found on the first shot
    // The alert routines of the simple types; each loops by starting itself again.
    Routine roamingLeg();
    Routine standingShooting();
    Routine roamingStandingShooting();
    Routine aggressiveBehaviour();
    Routine reloadAndShoot();
    Routine rocketLauncherBehaviour();
    Routine tacticalExpertStatic();
    Routine moveStaticAndFire();
    // The tactical type's routine and the two it hands over to for good.
    Routine tacticalEnemyBehaviour();
    Routine tacticalCoverInOut();
    Routine coverThenAlertAndAttack();
    // Steps the routines share: stand up from a crouch; run to the next alert point, fire from
    // it for a few seconds and reload.
    Routine standUp();
    Routine firingRun(int minSeconds, int maxSeconds);
    // The cover routines' firing spell: up from the crouch, fire for FireTime, reload if empty.
    Routine standAndFire();
    // The notation's steps: a wait drawn from a level's two-entry range; a wait while the per-frame
    // step has not cleared an arrival flag; "reload; wait; magazine full" and the same when empty.
    Routine waitRange(const WholeRange& range);
    Routine waitWhile(const bool& flag);
    Routine reloadMagazine(double seconds);
    Routine reloadIfEmpty(double seconds);
    // Blends "StandingPose" to `target` at 10 a second, a frame at a time.
    Routine blendPose(float target);
    // Ends every routine of this terrorist and starts `next` in their place.
    void handOver(Routine next);
    void launchRocket();

    // `MyName` from the type, unless the type leaves a preset label alone.
    void nameByType();
    void flashCountdown(float deltaTime);
    void fire(float deltaTime);
    void spawnBullet();
    void playShotSound();
    void behaviourStep();
    void aimBlend();
    void turnToward(const glm::vec3& direction, float deltaTime);
    glm::vec3 aimOrigin() const;
    void playRandom(const SoundList& clips, const char* what);
    void reloadSound();
    // "Reload": the reload trigger, the sound when the second source is free.
    void reload();
    void pushDeathImpulse();

    void setFloat(const char* name, float value) const;
    void setBool(const char* name, bool value) const;
    void setTrigger(const char* name) const;
    bool getBool(const char* name) const;
    void stopAgent() const;
    void resumeAgent() const;
    void setAgentSpeed(float speed) const;
    // Sets `point` as the agent's destination unless it already is; true when it was set.
    bool goTo(const glm::vec3& point);
    int drawWhole(int minInclusive, int maxInclusive) const;

    bool complete_ = false;
    bool alerted_ = false;
    bool destinationSet_ = false;  // the agent has been given a destination of the point lists
    bool stepped_ = true;          // the per-frame step runs: false once dead without a body to leave behind
    int shotsFired_ = 0;
    int rocketsFired_ = 0;
    std::int64_t lastBlastFrame_ = -1;
    glm::vec3 lastBlastCenter_{0.0f};
    OnceLog problems_;
};

}  // namespace aegis::game
