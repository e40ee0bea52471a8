#pragma once
// A clip: how the bones of a figure move over `length` seconds, and the events it raises on the way.
// Read from "content/anim/clips/<name>.json" (docs/animation-format.md).
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/asset_registry.h"
#include "engine/data/json_fwd.h"

namespace aegis {

struct BoneKey {
    float time = 0.0f;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
};

// The keys of one bone, in time order. Either every key moves the bone or none does.
struct BoneTrack {
    std::string bone;
    std::vector<BoneKey> keys;
    bool hasPosition = false;
};

// A call the clip makes when its playback passes `time`: operation `operation` of the component of
// type `component` on the animated object.
struct AnimationEvent {
    // Out of line, so what includes clips (every animated component) need not compile the JSON library.
    AnimationEvent();
    AnimationEvent(const AnimationEvent&);
    AnimationEvent(AnimationEvent&&) noexcept;
    AnimationEvent& operator=(const AnimationEvent&);
    AnimationEvent& operator=(AnimationEvent&&) noexcept;
    ~AnimationEvent();

    float time = 0.0f;
    std::string component;
    std::string operation;
    std::vector<Json> args;
};

struct AnimationClip : Asset {
    float length = 1.0f;
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order
};

// The bone's local rotation and position `time` seconds into its track: rotations are blended
// along the shorter arc, positions in a straight line; before the first key and after the last the
// nearest key holds. A track without position keys gives a zero position.
struct BoneSampleAt {
    glm::quat rotation;
    glm::vec3 position;
};
BoneSampleAt sampleTrack(const BoneTrack& track, float time);

// Seconds into a clip at a normalized playback time (0 at its start, 1 at its end, counting on):
// a looping clip wraps, a non-looping one stays at its end.
float clipTimeAt(const AnimationClip& clip, double normalizedTime);

}  // namespace aegis
