// What an alerted terrorist does for the rest of its life, by its type label `MyName`. Each routine
// loops by starting itself again; the routines never fire themselves, they switch "IsShoot" and set
// `CurrentBehave` for the per-frame step.
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/enemies/terrorist/terrorist_controller.h"

namespace aegis::game {

namespace {

using AlertRoutine = Routine (TerroristController::*)();

// Pairs a label with a pointer to a member routine, so the table holds no object and the routine
// is called on whichever terrorist looks it up.
struct LabelledRoutine {
    std::string_view label;
    AlertRoutine routine;
};

}  // namespace

// Compares the whole label, case included, so "Tactical" does not catch "TacticalExpert". With no
// match nothing starts, and the per-frame step simply goes on with the `CurrentBehave` already
// set.
bool TerroristController::startAlertRoutine() {
    static constexpr LabelledRoutine routines[] = {
        {"Rangers", &TerroristController::standingShooting},
        {"RoofTarget", &TerroristController::standingShooting},
        {"Soldiers", &TerroristController::roamingStandingShooting},
        {"Chiefs", &TerroristController::reloadAndShoot},
        {"Commandors", &TerroristController::aggressiveBehaviour},
        {"rocketLauncher", &TerroristController::rocketLauncherBehaviour},
        {"Tactical", &TerroristController::tacticalEnemyBehaviour},
        {"TacticalExpert", &TerroristController::tacticalExpertStatic},
    };
    for (const LabelledRoutine& entry : routines) {
        if (entry.label != MyName) continue;
        startRoutine((this->*entry.routine)());
        return true;
    }
    return false;
}

// Skipped while the second source is busy, so a reload does not talk over a shout or cry played
// there; gunfire uses the other source and does not block it.
void TerroristController::reloadSound() {
    if (audioSouce && !audioSouce->isPlaying()) playRandom(ReloadSound, "ReloadSound");
}

void TerroristController::reload() { setTrigger("ReloadTrg"); }

Routine TerroristController::waitRange(const WholeRange& range) {
    if (!range.usable()) {
        // Level data is checked when it is read; a terrorist built in code may still lack a range.
        problems_.line("range", "TerroristController on '" + gameObject().path() +
                                    "': a delay range without [minimum, maximum]; waiting 1 s");
        co_await wait(1.0);
        co_return;
    }
    co_await wait(Random::Range(range[0], range[1]));
}

// Takes the flag by reference because the per-frame step clears it while this routine sleeps; pass
// a member, not a temporary. It looks every 0.2 s, so the caller resumes up to that much after
// arrival, or at once if the flag is already false.
Routine TerroristController::waitWhile(const bool& flag) {
    while (flag) co_await wait(0.2);
}

Routine TerroristController::reloadMagazine(double seconds) {
    reload();
    co_await wait(seconds);
    // Filled only after the wait: a routine stopped in mid-reload leaves the old count.
    FireBurst = FireClipSize;
}

Routine TerroristController::reloadIfEmpty(double seconds) {
    // The count can fall below zero, since `fire` keeps subtracting while "IsShoot" holds, hence
    // the test for zero or less.
    if (FireBurst <= 0) co_await reloadMagazine(seconds);
}

// Carries on from the value kept in `smoothDelta`. The exact comparison ends the loop because the
// last step lands on the target: from 0 to 0.3 with frames of 0.02 s the steps are 0.2, then 0.3.
Routine TerroristController::blendPose(float target) {
    while (smoothDelta != target) {
        smoothDelta = math::moveTowards(smoothDelta, target, 10.0f * engine().clock().deltaTime());
        setFloat("StandingPose", smoothDelta);
        if (smoothDelta != target) co_await nextFrame();
    }
}

// The order matters: started first, `next` would be stopped along with the rest.
void TerroristController::handOver(Routine next) {
    stopAllRoutines();
    startRoutine(std::move(next));
}

Routine TerroristController::standUp() {
    stoped();
    setBool("isCrouch", false);
    co_await wait(0.5);
}

// The drawn time covers the run and the shooting together. If 7 s are drawn and the run takes 4 s,
// 3 s of fire remain; a run longer than the draw gives none.
Routine TerroristController::firingRun(int minSeconds, int maxSeconds) {
    setFloat("StandingPose", 0.1f);
    runing("Alert");
    CurrentBehave = Behave::AIMING_PLAYER;  // runs there holding fire, then stops and shoots
    co_await wait(drawWhole(minSeconds, maxSeconds));
    setBool("IsShoot", false);
    // `Select` has no case of its own in `behaviourStep`, so nothing switches "IsShoot" back on
    // during the reload.
    CurrentBehave = Behave::Select;
    reloadSound();
    reload();
    co_await wait(1.0);
}

// One round lasts 5.5 to 10.5 s: 0.5 to stand, 4 or 5 firing, 1 to reload and 0 to 4 in the
// crouch.
Routine TerroristController::standingShooting() {
    setBool("IsShoot", false);
    co_await standUp();
    setFloat("StandingPose", 0.1f);
    setBool("IsShoot", true);
    CurrentBehave = Behave::StandingRoof;  // the per-frame step keeps it turned to the player
    co_await wait(drawWhole(4, 5));
    reloadSound();
    setBool("IsShoot", false);
    reload();
    co_await wait(1.0);
    setBool("isCrouch", true);
    co_await wait(drawWhole(0, 4));
    // Started rather than awaited, so this round ends here and endless rounds do not pile up
    // inside one another.
    startRoutine(standingShooting());
}

// `canCrouch` is read once, at the start of a round; a change in mid-round takes effect in the
// next one. The running form makes two firing runs per round, the crouching form stays in place.
Routine TerroristController::roamingStandingShooting() {
    if (canCrouch) {
        // At its last alert point: fight from a crouch.
        setBool("IsShoot", false);
        CurrentBehave = Behave::Select;
        setBool("isCrouch", true);
        co_await wait(drawWhole(4, 6));
        co_await standUp();
        setFloat("StandingPose", 0.1f);
        CurrentBehave = Behave::Crouching;
        setBool("IsShoot", true);
        co_await wait(drawWhole(4, 5));
        setBool("IsShoot", false);
        CurrentBehave = Behave::Select;
        reloadSound();
        reload();
        startRoutine(roamingStandingShooting());
        co_return;
    }
    co_await standUp();
    co_await firingRun(5, 8);
    setBool("isCrouch", true);
    co_await wait(1.0);
    setBool("isCrouch", false);
    co_await wait(0.5);
    co_await firingRun(6, 10);
    setBool("isCrouch", true);
    co_await wait(drawWhole(5, 6));
    startRoutine(roamingStandingShooting());
}

Routine TerroristController::reloadAndShoot() {
    // On the first round the quiet behaviour may still be set; clearing it keeps the per-frame
    // step from moving or aiming the body while it stands up. Later rounds arrive with `Select`
    // already set by `firingRun`.
    CurrentBehave = Behave::Select;
    co_await standUp();
    setFloat("StandingPose", 0.1f);
    CurrentBehave = Behave::AIMING_PLAYER;
    runing("Alert");
    co_await wait(drawWhole(4, 6));
    defaultAnim();
    setBool("IsShoot", false);
    CurrentBehave = Behave::Select;
    playRandom(ReloadSound, "ReloadSound");  // this once whether or not the source is busy
    reload();
    co_await wait(1.0);
    setBool("isCrouch", true);
    co_await wait(drawWhole(2, 4));
    co_await standUp();
    co_await firingRun(3, 5);
    setBool("isCrouch", true);
    co_await wait(drawWhole(2, 3));
    startRoutine(reloadAndShoot());
}

Routine TerroristController::aggressiveBehaviour() {
    co_await standUp();
    setFloat("StandingPose", 0.1f);
    runing("Alert");
    CurrentBehave = Behave::AggressiveBeh;  // fires while it runs, turned to the player
    setBool("IsShoot", true);
    co_await wait(drawWhole(5, 8));
    reloadSound();
    reload();
    co_await wait(1.0);
    setBool("isCrouch", true);
    co_await wait(1.0);
    startRoutine(aggressiveBehaviour());
}

}  // namespace aegis::game

namespace aegis::game {

// The rocket is launched straight from here, not through "IsShoot" and the fire timer, so there is
// one attempt per round, 4.2 s after its start (1 + 3 + 0.2). A failed launch does not break the
// cycle.
Routine TerroristController::rocketLauncherBehaviour() {
    CurrentBehave = Behave::STANDING;
    co_await wait(1.0);
    stoped();
    reload();
    co_await wait(3.0);
    setFloat("StandingPose", 0.5f);  // the launcher on the shoulder
    co_await wait(0.2);
    launchRocket();
    co_await wait(drawWhole(3, 4));
    co_await blendPose(0.3f);
    co_await wait(drawWhole(7, 11));
    co_await blendPose(0.4f);
    co_await wait(Random::Range(0.5f, 2.0f));
    startRoutine(rocketLauncherBehaviour());
}

Routine TerroristController::tacticalExpertStatic() {
    reloadSound();
    // The reaction delay is spent once; the flag stays down afterwards.
    if (AlertDelayTime) {
        AlertDelayTime = false;
        CurrentBehave = Behave::AIMING_RANDOM;
        co_await wait(AlertTime);
    }
    co_await standUp();
    setFloat("StandingPose", 0.1f);
    runing("Alert");
    CurrentBehave = Behave::TacticalShoot;
    // Decides when the firing time starts. With `isFireWhileRunning` the flag is false, the wait
    // below returns at once and the per-frame step aims during the run; otherwise both hold until
    // arrival clears it.
    WaitForAttackDelay = !isFireWhileRunning;
    co_await waitWhile(WaitForAttackDelay);
    co_await waitRange(FireTime);
    setBool("IsShoot", false);
    startRoutine(moveStaticAndFire());
}

Routine TerroristController::moveStaticAndFire() {
    stoped();
    setFloat("Vertical", _walkSpeedAnim);
    setFloat("Horizontal", 0.0f);
    setFloat("InputMagnitude", 1.0f);
    setFloat("StandingPose", 0.0f);
    setBool("IsStopRU", false);
    setBool("IsStopLU", false);
    setAgentSpeed(2.0f);
    resumeAgent();
    SetNavMoveWhileFire();
    MoveAndFireWaitNext = false;
    // Raised again for each leg, after the new point is chosen: the previous arrival left it
    // false, and the wait below would otherwise end at once.
    WaitForAttackDelay = true;
    CurrentBehave = Behave::TacticalMoveAndFire;
    co_await waitWhile(WaitForAttackDelay);
    co_await waitRange(FireTime);
    setBool("IsShoot", false);
    // Several legs may pass between reloads: 15 rounds at a `fireRate` of 2 last about 30 s of
    // shooting.
    co_await reloadIfEmpty(2.0);
    startRoutine(moveStaticAndFire());
}

}  // namespace aegis::game
