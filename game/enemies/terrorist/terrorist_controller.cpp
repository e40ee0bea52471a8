// The terrorist's life from creation to its alert: the creation checks, `setup`, the per-frame step
// and the alert entry. Movement and aim are in terrorist_motion.cpp, shooting and death in
// terrorist_combat.cpp, the alert routines in terrorist_alert_routines.cpp.
#include "game/enemies/terrorist/terrorist_controller.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/keyboard.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/terrorist/enemy_locator.h"
#include "game/player/enemies/enemy_corpse_removal.h"
#include "game/player/enemies/enemy_radar.h"
#include "game/player/player_layers.h"

namespace aegis::game {

// These texts are the keys of the table in `startAlertRoutine` and must match it letter for
// letter: `Chief` gives "Chiefs". The last two types yield an empty label, which `nameByType`
// takes as leave to keep the preset one.
std::string typeLabel(Enemies type) {
    switch (type) {
    case Enemies::Chief: return "Chiefs";
    case Enemies::Commandor: return "Commandors";
    case Enemies::Soldier: return "Soldiers";
    case Enemies::Ranger: return "Rangers";
    case Enemies::Roof: return "RoofTarget";
    case Enemies::rocketLauncher: return "rocketLauncher";
    case Enemies::Tactical: return "Tactical";
    case Enemies::TacticalExpert: return "TacticalExpert";
    case Enemies::Select:
    case Enemies::CustomCover: break;
    }
    return {};
}

void TerroristController::awake() {
    GameObject& self = gameObject();
    // Taken before anything can change them, this and `totalhealth` record the level's values: one
    // refills the flash countdown, the other is the full health the bar is measured against.
    initialFlashTime = flashTime;
    myTransform = &self;
    totalhealth = Health;
    // The living body is not a corpse: the dead body brings its own removal.
    if (auto* corpse = self.getComponent<EnemyCorpseRemoval>()) corpse->setEnabled(false);
    HealthLocator = self.getComponent<EnemyLocator>();
    audioController = self.getComponent<AudioSource>();
    if (audioController) {
        // The second source carries voices and reloads, the first the gunfire. `reloadSound` can
        // therefore ask whether a voice is playing without shots getting in the way.
        AudioSource& second = self.addComponent<AudioSource>();
        // Heard from the same place as the gun.
        second.volume = audioController->volume;
        second.spatialBlend = audioController->spatialBlend;
        second.minDistance = audioController->minDistance;
        second.maxDistance = audioController->maxDistance;
        audioSouce = &second;
    }
    FireBurst = FireClipSize;
    Anim = self.getComponentInChildren<Animator>(true);
    setFloat("InputMagnitude", 0.0f);
    navAgent = self.getComponent<NavMeshAgent>();

    const std::string missing = missingParts();
    // While this is false `start` schedules no `setup` and `update` returns at once.
    complete_ = missing.empty();
    if (!complete_)
        Log::line("TerroristController on '", self.path(), "': missing ", missing,
                  "; this terrorist stays where it is and does not fight");
}

// Looks the components up afresh instead of reading the stored references, so it does not depend
// on `awake` having run. Two gaps read "Animator (on it or below it), EnemyLocator".
std::string TerroristController::missingParts() const {
    const GameObject& o = gameObject();
    std::string missing;
    const auto need = [&missing](bool present, const char* what) {
        if (!present) missing += missing.empty() ? what : std::string(", ") + what;
    };
    need(o.getComponent<NavMeshAgent>() != nullptr, "NavMeshAgent");
    need(o.getComponentInChildren<Animator>(true) != nullptr, "Animator (on it or below it)");
    need(o.getComponent<AudioSource>() != nullptr, "AudioSource");
    need(o.getComponent<EnemyLocator>() != nullptr, "EnemyLocator");
    return missing;
}

// A player set beforehand is kept. Set-up follows a second later; until then `canAlertOther` has
// the level's value, so by default an early hit raises no alarm.
void TerroristController::start() {
    if (!player) player = world().findWithTag(TargetTag);
    showOnRadar(gameObject());
    if (complete_) invoke(&TerroristController::setup, 1.0f);
}

void TerroristController::setup() {
    // A terrorist killed within the first second with no body to leave is still in the world when
    // this call falls due.
    if (dead) return;
    if (HealthLocator) HealthLocator->updateBarValue(1.0f);
    nameByType();
    // A terrorist alerted in its first second (a level may let it hear alerts from the start)
    // keeps its alert routine: it is neither made alertable again nor sent back to its post.
    if (alerted_) return;
    // One flag for both directions: from here on it can raise the alarm and can be alerted by
    // others.
    canAlertOther = true;
    // Starts the quiet behaviour once; `behaviourStep` then carries it on from the same value.
    // Modes not listed have nothing to start here.
    switch (CurrentBehave) {
    case Behave::STANDING: standing(); break;
    case Behave::AIMING_RANDOM: aiming(); break;
    case Behave::WALKING: _roaming(); break;
    case Behave::RUNING: runing("Alert"); break;
    case Behave::AIMING_WALKING:
        aiming();
        walking();
        break;
    case Behave::AIMING_WALKING_PLAYER:
        aimingToPlayer();
        walking();
        break;
    case Behave::AIMING_RUNING:
        aiming();
        runing("Alert");
        break;
    case Behave::AIMING_RUNING_PLAYER:
        aimingToPlayer();
        runing("Alert");
        break;
    case Behave::StandingRoof: aiming(); break;
    default: break;
    }
}

// Shooting comes before the behaviour step, so a change of "IsShoot" made by that step shows in
// the next frame's `fire`.
void TerroristController::update() {
    if (!complete_ || !stepped_) return;
    const float deltaTime = engine().clock().deltaTime();
    flashCountdown(deltaTime);
    fire(deltaTime);
    if (const Keyboard* keys = engine().service<Keyboard>(); keys && keys->wasReleased("A")) getAlert();
    if (!stepped_) return;  // the alert may have ended it (a level without a body to leave)
    behaviourStep();
}

// Without an agent it counts as arrived, so routines waiting for an arrival are not held for ever.
bool TerroristController::arrived() const { return !navAgent || navAgent->remainingDistance() <= 0.5f; }

// The arrival branches run again in each frame until a routine changes `CurrentBehave` or the
// destination, so what they call must bear repeating. They also clear the wait flags each time; a
// routine has to raise its flag anew for every leg.
void TerroristController::behaviourStep() {
    switch (CurrentBehave) {
    case Behave::AIMING_RANDOM: standing(); break;
    case Behave::AIMING_PLAYER:
        if (!arrived()) {
            // Repeated during the whole run, so "IsShoot" left on by an earlier step cannot make
            // it fire on the way.
            setBool("IsShoot", false);
        } else {
            stopAgent();
            stoped();
            aimingToPlayer();
        }
        break;
    case Behave::Crouching: StandingAimingToPlayer(); break;
    case Behave::WALKING:
        if (arrived()) {
            stopAgent();
            stoped();
            IsPlayerWalking = false;
        }
        break;
    case Behave::StandingRoof: Standing_Roof_Aiming(); break;
    // Aims in each frame, on the move or not; arrival only stops the legs.
    case Behave::AggressiveBeh:
        if (arrived()) {
            stopAgent();
            stoped();
        }
        aimingToPlayer();
        break;
    case Behave::TacticalShoot:
        if (arrived()) {
            stopAgent();
            stoped();
            // Releases the `waitWhile` of the tactical routine, which then counts its firing time.
            WaitForAttackDelay = false;
            MoveAndFireWaitNext = false;
            aimingToPlayer();
        } else if (!WaitForAttackDelay) {
            aimingToPlayer();
        }
        break;
    // Holds fire even after arrival; clearing `WaitForCoverDelay` is the signal that the point is
    // reached.
    case Behave::TacticalMove:
        setBool("IsShoot", false);
        if (arrived()) {
            WaitForCoverDelay = false;
            stopAgent();
            stoped();
        }
        break;
    case Behave::TacticalMoveAndFire:
        if (arrived()) {
            stopAgent();
            stoped();
            WaitForAttackDelay = false;
            MoveAndFireWaitNext = true;
        }
        aimingToPlayer();
        break;
    default: break;
    }
}

// Works once in a lifetime: it lowers `canAlertOther`, and `setup` does not raise it again once
// `alerted_` is set.
void TerroristController::getAlert() {
    if (!canAlertOther || dead) return;
    cancelInvoke(&TerroristController::AlerfSoundWithDelay);
    // A random delay of up to 3 s keeps a group alerted by the same hit from shouting in one
    // voice.
    invoke(&TerroristController::AlerfSoundWithDelay, Random::Range(0.0f, 3.0f));
    // Must precede the alert routine: it ends a patrol still running, and called later would end
    // the new routine too.
    stopAllRoutines();
    canAlertOther = false;
    alerted_ = true;
    // Alerted before set-up (a level may allow it): the type still picks the routine.
    nameByType();
    startAlertRoutine();
}

void TerroristController::nameByType() {
    if (const std::string label = typeLabel(TypeOfEnemies); !label.empty()) MyName = label;
}

void TerroristController::AlerfSoundWithDelay() { playRandom(AlertSounds, "AlertSounds"); }

// Draws an index from 0 to the last clip: the whole-number `Range` leaves out its upper bound, so
// three clips give 0, 1 or 2. An empty entry plays nothing. `what` serves as both the key and the
// text of the problem line.
void TerroristController::playRandom(const SoundList& clips, const char* what) {
    if (!audioSouce) return;
    if (clips.empty()) {
        problems_.line(what, "TerroristController on '" + gameObject().path() + "': no " + what + " to play");
        return;
    }
    const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())));
    if (clips[pick]) audioSouce->playOneShot(clips[pick]);
}

// This and the helpers below do nothing without their component, so routines can call them
// unchecked.
void TerroristController::setFloat(const char* name, float value) const {
    if (Anim) Anim->setFloat(name, value);
}
void TerroristController::setBool(const char* name, bool value) const {
    if (Anim) Anim->setBool(name, value);
}
void TerroristController::setTrigger(const char* name) const {
    if (Anim) Anim->setTrigger(name);
}
// The animator holds the only copy of "IsShoot"; without one the answer is false and `fire` never
// shoots.
bool TerroristController::getBool(const char* name) const { return Anim && Anim->getBool(name); }

void TerroristController::stopAgent() const {
    if (navAgent) navAgent->stop();
}
void TerroristController::resumeAgent() const {
    if (navAgent) navAgent->resume();
}
void TerroristController::setAgentSpeed(float speed) const {
    if (navAgent) navAgent->setSpeed(speed);
}

// False means nothing was changed: there is no agent, or it is already bound for exactly this
// point. Asking twice for one point does not set it again.
bool TerroristController::goTo(const glm::vec3& point) {
    // An agent that was never sent anywhere has no destination yet, whatever it reports.
    if (!navAgent || (destinationSet_ && navAgent->destination() == point)) return false;
    navAgent->setDestination(point);
    destinationSet_ = true;
    return true;
}

// The added one makes the upper bound reachable: `drawWhole(4, 5)` calls `Range(4, 6)` and gives 4
// or 5.
int TerroristController::drawWhole(int minInclusive, int maxInclusive) const {
    return Random::Range(minInclusive, maxInclusive + 1);
}

}  // namespace aegis::game
