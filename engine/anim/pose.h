#pragma once
// A pose being put together: per bone of a controller, the blended local rotation and position and
// how much of the bone they cover (0: this pose says nothing about the bone, 1: it sets it fully).
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator_controller.h"

namespace aegis {

struct BonePose {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float rotationWeight = 0.0f;
    glm::vec3 position{0.0f};
    float positionWeight = 0.0f;
};

class Pose {
public:
    explicit Pose(std::size_t boneCount) : bones_(boneCount) { covered_.reserve(boneCount); }

    const BonePose& bone(std::size_t index) const { return bones_[index]; }
    std::size_t size() const { return bones_.size(); }
    // The bones the pose says something about, each once, in the order it first did.
    const std::vector<std::size_t>& covered() const { return covered_; }
    // Back to saying nothing about any bone, keeping its storage.
    void clear() {
        for (const std::size_t bone : covered_) bones_[bone] = BonePose{};
        covered_.clear();
    }

    // Blends in a clip `seconds` into it, counting `weight` (weights added so far keep their share).
    void addClip(const BoundClip& clip, float seconds, float weight);

private:
    std::vector<BonePose> bones_;
    std::vector<std::size_t> covered_;
};

// Lays `over` onto a bone's local transform, by `weight` times how much of the bone it covers.
void layPose(const BonePose& over, float weight, glm::quat& rotation, glm::vec3& position);

}  // namespace aegis
