/*
 * Turns a playback position into seconds within a clip, then those seconds into a bone's rotation
 * and position.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace aegis {

BoneSampleAt sampleTrack(const BoneTrack& track, float time) {
    if (track.keys.empty()) return {glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(0.0f)};
    // The first key strictly later than `time`: of keys sharing a time the last one counts, and
    // the division below never has a zero divisor.
    const auto after = std::upper_bound(track.keys.begin(), track.keys.end(), time,
                                        [](float t, const BoneKey& key) { return t < key.time; });
    if (after == track.keys.begin()) return {after->rotation, after->position};
    const BoneKey& from = *(after - 1);
    if (after == track.keys.end()) return {from.rotation, from.position};
    const float t = (time - from.time) / (after->time - from.time);
    return {math::slerpSmallArcs(from.rotation, after->rotation, t), glm::mix(from.position, after->position, t)};
}

float clipTimeAt(const AnimationClip& clip, double normalizedTime) {
    const double clamped = std::max(normalizedTime, 0.0);
    // At 2.25 a looping clip gives 0.25, a non-looping one 1; at exactly 1.0 the loop is back at
    // 0.
    const double cycle = clip.loop ? clamped - std::floor(clamped) : std::min(clamped, 1.0);
    return static_cast<float>(cycle * clip.length);
}

}  // namespace aegis
