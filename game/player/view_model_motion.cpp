#include "game/player/view_model_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace aegis::game {
namespace {

// The share of the way from the current value to its target covered in dt at `rate` per second,
// the same at any frame rate.
float follow(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

}  // namespace

float reloadDip(float fraction) {
    if (!(fraction > 0.0f) || fraction >= 1.0f) return 0.0f;
    // Down over the first fifth, held while the magazine goes in, back up over the last fifth.
    const float in = std::min(1.0f, fraction / 0.2f), out = std::min(1.0f, (1.0f - fraction) / 0.2f);
    const float s = std::min(in, out);
    return s * s * (3.0f - 2.0f * s);
}

void ViewModelMotion::kick(float degrees) {
    if (std::isfinite(degrees) && degrees > 0.0f) kick_ = std::min(tuning_.maxKick, kick_ + degrees);
}

void ViewModelMotion::settle() {
    stepPhase_ = 0.0f;
    bobWeight_ = 0.0f;
    kick_ = 0.0f;
    aim_ = 0.0f;
}

ViewModelPose ViewModelMotion::step(const ViewModelFrame& frame) {
    const float dt = std::isfinite(frame.dt) ? std::max(0.0f, frame.dt) : 0.0f;
    const float speed = std::isfinite(frame.speed) ? std::max(0.0f, frame.speed) : 0.0f;
    const ViewModelTuning& t = tuning_;
    time_ += dt;

    const float bobTarget = frame.grounded ? std::min(1.75f, speed / t.walkSpeed) : 0.0f;
    bobWeight_ += (bobTarget - bobWeight_) * follow(t.bobFollow, dt);
    if (bobWeight_ < 1e-4f && bobTarget == 0.0f) bobWeight_ = 0.0f;
    stepPhase_ = std::fmod(stepPhase_ + dt * t.stepsPerSecond * std::max(bobTarget, 0.5f) * math::Pi, 2.0f * math::Pi);
    kick_ *= 1.0f - follow(t.recoilRecover, dt);
    if (kick_ < 1e-3f) kick_ = 0.0f;
    aim_ += ((frame.aiming ? 1.0f : 0.0f) - aim_) * follow(t.aimFollow, dt);
    const float dip = reloadDip(frame.reloadFraction);

    ViewModelPose pose;
    // Sway shrinks while aiming and under the bob, so the sight stays steady where it matters.
    const float swayShare = (1.0f - 0.8f * aim_) * (1.0f - std::min(1.0f, bobWeight_));
    const float swayTurn = static_cast<float>(2.0 * math::Pi * t.swayPerSecond * time_);
    pose.offset.x = t.swayMetres * swayShare * std::sin(swayTurn);
    pose.offset.y = t.swayMetres * 0.7f * swayShare * std::sin(2.0f * swayTurn);
    const float bob = t.bobMetres * bobWeight_ * (1.0f - 0.7f * aim_);
    pose.offset.x += bob * std::sin(stepPhase_);
    pose.offset.y -= bob * 0.6f * std::fabs(std::cos(stepPhase_));
    pose.offset.z += kick_ * t.recoilBackPerDegree;
    pose.offset.y -= dip * t.reloadDipMetres;
    pose.offset += t.aimOffset * aim_ * (1.0f - dip);
    pose.eulerDegrees.x = kick_ * t.recoilPitchPerDegree + dip * t.reloadPitchDegrees;
    pose.eulerDegrees.z = dip * t.reloadRollDegrees + bob * 60.0f * std::sin(stepPhase_);
    pose.cameraKickDegrees = kick_ * t.cameraShare;
    return pose;
}

}  // namespace aegis::game
