// What an alerted terrorist does for the rest of its life, by its type label `MyName`. Each routine
// loops by starting itself again; the routines never fire themselves, they switch "IsShoot" and set
// `CurrentBehave` for the per-frame step.
#include <string_view>

#include "engine/audio/audio_source.h"
#include "game/enemies/terrorist/terrorist_controller.h"

namespace aegis::game {

namespace {

using AlertRoutine = Routine (TerroristController::*)();

struct LabelledRoutine {
    std::string_view label;
    AlertRoutine routine;  // null: the routine of that type is not part of the game yet
};

}  // namespace

bool TerroristController::startAlertRoutine() {
    static constexpr LabelledRoutine routines[] = {
        {"Rangers", &TerroristController::standingShooting},
        {"RoofTarget", &TerroristController::standingShooting},
        {"Soldiers", &TerroristController::roamingStandingShooting},
        {"Chiefs", &TerroristController::reloadAndShoot},
        {"Commandors", &TerroristController::aggressiveBehaviour},
        {"rocketLauncher", nullptr},
        {"Tactical", nullptr},
        {"TacticalExpert", nullptr},
    };
    for (const LabelledRoutine& entry : routines) {
        if (entry.label != MyName) continue;
        if (!entry.routine) {
            problems_.line("routine " + MyName, "TerroristController on '" + gameObject().path() + "': the '" + MyName +
                                                    "' alert routine is not in the game yet; it keeps its post");
            return false;
        }
        startRoutine((this->*entry.routine)());
        return true;
    }
    return false;
}

void TerroristController::reloadSound() {
    if (audioSouce && !audioSouce->isPlaying()) playRandom(ReloadSound, "ReloadSound");
}

void TerroristController::reload() { setTrigger("ReloadTrg"); }

Routine TerroristController::standUp() {
    stoped();
    setBool("isCrouch", false);
    co_await wait(0.5);
}

Routine TerroristController::firingRun(int minSeconds, int maxSeconds) {
    setFloat("StandingPose", 0.1f);
    runing("Alert");
    CurrentBehave = Behave::AIMING_PLAYER;  // runs there holding fire, then stops and shoots
    co_await wait(drawWhole(minSeconds, maxSeconds));
    setBool("IsShoot", false);
    CurrentBehave = Behave::Select;
    reloadSound();
    reload();
    co_await wait(1.0);
}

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
    startRoutine(standingShooting());
}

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
