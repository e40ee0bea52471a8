#include "engine/anim/motion_playback.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace aegis {

float motionLength(const AnimatorMotion& motion, std::span<const float> weights) {
    float length = 0.0f;
    for (std::size_t i = 0; i < motion.children.size(); ++i)
        length += weights[i] * motion.children[i].clip.clip->length;
    return length;
}

void addMotionPose(Pose& pose, const AnimatorMotion& motion, std::span<const float> weights, double normalizedTime,
                   float weight) {
    for (std::size_t i = 0; i < motion.children.size(); ++i) {
        const BoundClip& clip = motion.children[i].clip;
        pose.addClip(clip, clipTimeAt(*clip.clip, normalizedTime), weight * weights[i]);
    }
}

void collectPassedEvents(const AnimatorMotion& motion, std::span<const float> weights, double from, double to,
                         std::vector<const AnimationEvent*>& passed) {
    if (motion.children.empty() || !(to > from)) return;
    // Two clips of a blend tree with footsteps would step twice: only the one that counts most speaks.
    const auto strongest = static_cast<std::size_t>(std::max_element(weights.begin(), weights.end()) - weights.begin());
    const AnimationClip& clip = *motion.children[strongest].clip.clip;
    std::vector<std::pair<double, const AnimationEvent*>> found;
    for (const AnimationEvent& event : clip.events) {
        const double at = event.time / clip.length;
        if (!clip.loop) {
            if (from <= at && at < to) found.emplace_back(at, &event);
            continue;
        }
        // Every cycle k that puts the event at at + k inside [from, to); the first cycle is 0, so an
        // event at the very end of the clip ends each cycle instead of also opening the first.
        for (double k = std::max(0.0, std::ceil(from - at)); at + k < to; k += 1.0) found.emplace_back(at + k, &event);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [at, event] : found) passed.push_back(event);
}

}  // namespace aegis
