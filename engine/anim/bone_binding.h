#pragma once
// The objects of a figure that a controller's bones move: its descendants of the same names, found
// once, with the pose they had then (their rest pose).
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator_playback.h"
#include "engine/core/game_object.h"

namespace aegis {

class BoneBinding {
public:
    // Each bone is the first descendant of `figure` of its name, depth first; a figure without one
    // of the bones simply has nothing for it.
    void bind(const GameObject& figure, const std::vector<std::string>& boneNames);
    bool bound() const { return bound_; }

    // Starts fetching what telling the bones alive reads, so that the fetch overlaps the work done
    // before apply.
    void prefetch() const;
    // Every found bone gets its rest pose with the playback's layers laid over it in order, each by
    // its weight for the part of the bone it covers: a bone no layer moves is at rest. The layers'
    // poses are worked out while the bones are fetched.
    void apply(AnimatorPlayback& playback) const;
    // Puts every found bone back to rest and forgets them.
    void release();

private:
    struct Bone {
        Ref<GameObject> object;
        const Lifetime* lifetime = nullptr;  // the one `object` checks, only to be fetched ahead
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restPosition{0.0f};
    };
    std::vector<Bone> bones_;  // one per bone of the controller
    // This frame's live bones and the poses worked out for them, kept so a frame allocates nothing.
    mutable std::vector<GameObject*> objects_;
    mutable std::vector<glm::quat> rotations_;
    mutable std::vector<glm::vec3> positions_;
    bool bound_ = false;
};

}  // namespace aegis
