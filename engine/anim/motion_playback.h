#pragma once
// Playing a state's motion at a normalized time: its length, its pose, the events it passes.
// `weights` are the motion's clip weights (blend_weights.h); a blend tree's clips play in step,
// each at the same fraction of its own length.
#include <span>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/pose.h"

namespace aegis {

// Seconds one cycle of the motion lasts at these weights; 0 for an empty state.
float motionLength(const AnimatorMotion& motion, std::span<const float> weights);

void addMotionPose(Pose& pose, const AnimatorMotion& motion, std::span<const float> weights, double normalizedTime,
                   float weight);

// The events of the clip that counts most whose times lie in [from, to) of normalized time, in the
// order they were passed: a looping clip passes each of its events once a cycle, a non-looping one
// only in its single run.
void collectPassedEvents(const AnimatorMotion& motion, std::span<const float> weights, double from, double to,
                         std::vector<const AnimationEvent*>& passed);

}  // namespace aegis
