#include "engine/anim/pose.h"

#include "engine/core/math.h"

namespace aegis {

void Pose::addClip(const BoundClip& clip, float seconds, float weight) {
    if (weight <= 0.0f) return;
    const auto& tracks = clip.clip->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        BonePose& bone = bones_[clip.trackBones[i]];
        const bool first = bone.rotationWeight == 0.0f;
        if (first) covered_.push_back(clip.trackBones[i]);
        const BoneSampleAt sample = sampleTrack(tracks[i], seconds);
        // A running weighted average: the newcomer's share is its weight over the weight so far,
        // all of it for the first (its weight over itself is exactly 1).
        bone.rotationWeight += weight;
        bone.rotation = first ? math::shorterArcEnd(bone.rotation, sample.rotation)
                              : math::slerpSmallArcs(bone.rotation, sample.rotation, weight / bone.rotationWeight);
        if (tracks[i].hasPosition) {
            bone.positionWeight += weight;
            bone.position = glm::mix(bone.position, sample.position, weight / bone.positionWeight);
        }
    }
}

void layPose(const BonePose& over, float weight, glm::quat& rotation, glm::vec3& position) {
    const float rotationShare = weight * math::clamp01(over.rotationWeight);
    // A share of 1 or more (a layer of full weight over a bone it covers) is the end of the blend.
    if (rotationShare >= 1.0f)
        rotation = math::shorterArcEnd(rotation, over.rotation);
    else if (rotationShare > 0.0f)
        rotation = math::slerpSmallArcs(rotation, over.rotation, rotationShare);
    const float positionShare = weight * math::clamp01(over.positionWeight);
    if (positionShare > 0.0f) position = glm::mix(position, over.position, positionShare);
}

}  // namespace aegis
