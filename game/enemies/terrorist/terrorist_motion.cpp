// The terrorist's locomotion, pose and aim primitives, the stepping through its point lists and the
// patrol routine. Everything here speaks to the figure through the animation parameters and to the
// ground through the navigation agent.
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/terrorist/terrorist_controller.h"

namespace aegis::game {

namespace {
// aimingToPlayer holds back the shot while this state plays on this layer, so both must match the
// animator's own layer order and state name.
constexpr int ReloadLayer = 3;
constexpr const char* ReloadState = "Rifle_Reload_2";
}  // namespace

void TerroristController::aimBlend() {
    const float t = math::clamp01(static_cast<float>(engine().clock().time()));
    setFloat("VerAimAngle", math::lerp(valueAimY, 0.0f, t));
    setFloat("HorAimAngle", math::lerp(valueAimX, 0.0f, t));
}

// The common halt: it ends firing and raises both stop flags, which walking and RunningAnim lower
// again. Crouch and StandingPose stay as they were, so callers set those themselves.
void TerroristController::stoped() {
    stopAgent();
    aimBlend();
    setFloat("Vertical", 0.0f);
    setFloat("Horizontal", 0.0f);
    setFloat("InputMagnitude", 0.5f);
    setBool("IsShoot", false);
    setBool("IsStopRU", true);
    setBool("IsStopLU", true);
}

// The halt comes first, so a terrorist with no usable pose still stops moving and firing before
// the problem is reported.
void TerroristController::standing() {
    stoped();
    if (StandingAnim.empty()) {
        problems_.line("StandingAnim", "TerroristController on '" + gameObject().path() +
                                           "': no StandingAnim pose to stand in; it keeps the pose it has");
        return;
    }
    const int count = static_cast<int>(StandingAnim.size());
    const int k = randomStanding ? Random::Range(0, count) : indexOfStandingAnim;
    // With three poses the valid indices are 0 to 2; an indexOfStandingAnim of 3 is reported and
    // StandingPose keeps its value.
    if (k < 0 || k >= count) {
        problems_.line("indexOfStandingAnim", "TerroristController on '" + gameObject().path() +
                                                  "': indexOfStandingAnim " + std::to_string(k) +
                                                  " is not an entry of StandingAnim");
        return;
    }
    setFloat("StandingPose", StandingAnim[static_cast<std::size_t>(k)]);
}

// Unlike stoped, this zeroes InputMagnitude and StandingPose and clears IsReload, but leaves the
// two stop flags alone.
void TerroristController::defaultAnim() {
    stopAgent();
    aimBlend();
    setFloat("Vertical", 0.0f);
    setFloat("Horizontal", 0.0f);
    setFloat("InputMagnitude", 0.0f);
    setBool("IsShoot", false);
    setFloat("StandingPose", 0.0f);
    setBool("IsReload", false);
}

// Each call also sends the agent to the next patrol point, so it is meant for the start of a leg;
// called every frame it would run through the list.
void TerroristController::walking() {
    setFloat("Vertical", _walkSpeedAnim);
    setFloat("Horizontal", 0.0f);
    setFloat("InputMagnitude", 1.0f);
    setFloat("StandingPose", 0.0f);
    setBool("IsStopRU", false);
    setBool("IsStopLU", false);
    setBool("isCrouch", false);
    resumeAgent();
    SetNavMeshAgentWalkingPoint();
    setAgentSpeed(walkSpeed);
}

// Sets pose and speed but picks no destination: callers give the agent its point with goTo first.
void TerroristController::RunningAnim() {
    setFloat("StandingPose", 0.1f);
    setFloat("Vertical", _runSpeedAnim);
    setFloat("Horizontal", 0.0f);
    setFloat("InputMagnitude", 1.0f);
    setBool("IsStopRU", false);
    setBool("IsStopLU", false);
    resumeAgent();
    setAgentSpeed(runSpeed);
    setBool("isCrouch", false);
}

// The name must match exactly; any other text does nothing. The caller isn't told whether a run
// began.
void TerroristController::runing(const std::string& Name) {
    if (Name == "Cover")
        SetAgentCoverPoint();
    else if (Name == "Alert")
        SetAgentAlertPoint();
}

// Both angles follow one sine of the clock: sideways from -aimingX to aimingX, vertically from 0
// to aimingY. With limits 30 and 10, a sine of 0 gives 0 and 5, a sine of -1 gives -30 and 0. The
// values are kept because aimBlend starts from them.
void TerroristController::aiming() {
    const float t = static_cast<float>(engine().clock().time());
    valueAimX = std::sin(t) * aimingX;
    valueAimY = aimingY * (std::sin(t) + 1.0f) * 0.5f;
    setFloat("VerAimAngle", valueAimY);
    setFloat("HorAimAngle", valueAimX);
}

glm::vec3 TerroristController::aimOrigin() const {
    // Measured from the muzzle's height, so a terrorist on level ground with the player stays
    // upright instead of leaning back to look up from its feet.
    const glm::vec3 own = gameObject().position();
    // Only the height comes from the muzzle; x and z stay the body's, so the heading doesn't shift
    // with the weapon's sideways offset.
    return bulletSpawnPoint ? glm::vec3(own.x, bulletSpawnPoint->position().y, own.z) : own;
}

// A direction of no length has no rotation to look along, and the negated test turns away NaN as
// well. The step is a share of the remaining turn, 0.16 of it for a 0.016 s frame, so the turn
// slows as it closes in.
void TerroristController::turnToward(const glm::vec3& direction, float deltaTime) {
    if (!(glm::length(direction) > 1e-5f)) return;
    GameObject& self = gameObject();
    self.setRotation(math::slerp(self.rotation(), math::lookRotation(direction), 10.0f * deltaTime));
}

// Turns first and then decides on firing, so the body keeps tracking the player through a reload.
// It only ever raises IsShoot; ending the fire is left to stoped, defaultAnim and the tactical
// routines.
void TerroristController::aimingToPlayer() {
    if (!player) return;
    const glm::vec3 toPlayer = player->position() - aimOrigin();
    if (!(glm::length(toPlayer) > 1e-5f)) return;
    turnToward(glm::normalize(toPlayer), engine().clock().deltaTime());
    if (Anim) {
        const AnimatorStateInfo reload = Anim->currentState(ReloadLayer);
        if (reload.name == ReloadState && reload.normalizedTime > 0.0f) return;
    }
    // While moving and firing, the shot also waits for MoveAndFireWaitNext.
    if (CurrentBehave == Behave::TacticalMoveAndFire && !MoveAndFireWaitNext) return;
    setBool("IsShoot", true);
}

// The body turns only about the vertical and the height difference goes into VerAimAngle, so the
// figure stays upright where aimingToPlayer would tilt it. IsShoot is not touched.
void TerroristController::StandingAimingToPlayer() {
    if (!player) return;
    const GameObject& self = gameObject();
    const glm::vec3 toPlayer = player->position() - aimOrigin();
    // The offsets of the aim from where the body faces: to the right and upward, in degrees.
    const glm::vec3 facing = self.forward();
    // Both directions are flattened so that a height difference can't distort the sideways angle.
    const glm::vec3 flatFacing = glm::vec3(facing.x, 0.0f, facing.z);
    const glm::vec3 flatToPlayer = glm::vec3(toPlayer.x, 0.0f, toPlayer.z);
    const float toRight = -math::signedAngle(flatFacing, flatToPlayer, glm::vec3(0.0f, 1.0f, 0.0f));
    // A player 3 up and 4 away along the ground gives about 37 degrees; one straight overhead
    // gives 90, as atan2 accepts a zero distance.
    const float upward = std::atan2(toPlayer.y, glm::length(flatToPlayer)) * math::Rad2Deg;
    setFloat("VerAimAngle", upward);
    setFloat("HorAimAngle", toRight);
    // The angles above were measured before this turn, so the sideways offset shrinks over the
    // following frames as the body comes round. A player straight above gives no heading, and the
    // body holds still.
    if (glm::length(flatToPlayer) > 1e-5f) turnToward(glm::normalize(flatToPlayer), engine().clock().deltaTime());
}

void TerroristController::Standing_Roof_Aiming() { StandingAimingToPlayer(); }

// An index outside the list restarts at 0. It advances only when goTo succeeds, so a refused point
// is tried again on the next call; three points go 0, 1, 2, 0.
void TerroristController::SetNavMeshAgentWalkingPoint() {
    if (WalkingPoints.empty()) return;
    const int count = static_cast<int>(WalkingPoints.size());
    if (walkingIndex < 0 || walkingIndex >= count) walkingIndex = 0;
    if (!goTo(WalkingPoints[static_cast<std::size_t>(walkingIndex)])) return;
    walkingIndex = (walkingIndex + 1) % count;
}

// The same stepping as the patrol's, on its own list and index, so neither disturbs the other's
// place.
void TerroristController::SetNavMoveWhileFire() {
    if (MoveWhileFire.empty()) return;
    const int count = static_cast<int>(MoveWhileFire.size());
    if (MoveWhileFireIndex < 0 || MoveWhileFireIndex >= count) MoveWhileFireIndex = 0;
    if (!goTo(MoveWhileFire[static_cast<std::size_t>(MoveWhileFireIndex)])) return;
    MoveWhileFireIndex = (MoveWhileFireIndex + 1) % count;
}

// With three points and PingPong the runs go 0, 1, 2, 0; without it 0, 1, 2, 2, staying at the
// last. The run animation and isGoToCover follow a successful goTo, since the tactical routine
// waits out CoverDelay on that flag.
void TerroristController::SetAgentCoverPoint() {
    if (CoverPoints.empty()) return;
    const int last = static_cast<int>(CoverPoints.size()) - 1;
    if (CurrentCoverPoint < 0 || CurrentCoverPoint > last) CurrentCoverPoint = PingPong ? 0 : last;
    if (!goTo(CoverPoints[static_cast<std::size_t>(CurrentCoverPoint)])) return;
    RunningAnim();
    isGoToCover = true;
    if (++CurrentCoverPoint > last) CurrentCoverPoint = PingPong ? 0 : last;
}

// Without PingPong the advance ends at the last point: with two points the second successful call
// heads for the last one and sets canCrouch, and further calls do nothing while it stays set.
void TerroristController::SetAgentAlertPoint() {
    if (AlertPoints.empty() || canCrouch) return;
    const int last = static_cast<int>(AlertPoints.size()) - 1;
    if (runningIndex < 0 || runningIndex > last) runningIndex = PingPong ? 0 : last;
    if (!goTo(AlertPoints[static_cast<std::size_t>(runningIndex)])) return;
    RunningAnim();
    if (++runningIndex > last) {
        if (PingPong) {
            runningIndex = 0;
        } else {
            // Kept on a valid entry because coverThenAlertAndAttack returns to the alert point
            // this index names.
            runningIndex = last;
            canCrouch = true;
        }
    }
}

void TerroristController::_roaming() { startRoutine(roamingLeg()); }

// One leg of the patrol, which ends by starting the next as a new routine. The flag is raised
// before walking so that the wait below can't see a stale false; its clearing is noticed up to
// about 0.2 s late.
Routine TerroristController::roamingLeg() {
    IsPlayerWalking = true;
    walking();
    while (IsPlayerWalking) co_await wait(0.2f);
    co_await wait(static_cast<float>(drawWhole(3, 4)));
    _roaming();
}

}  // namespace aegis::game
