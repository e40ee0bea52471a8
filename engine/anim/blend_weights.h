#pragma once
// How much each clip of a state counts at the current parameter values. Weights add up to 1.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/anim/parameter_values.h"

namespace aegis {

// Between the two thresholds around `value`, in proportion; the nearest end clip outside them.
// `thresholds` increase.
std::vector<float> blendWeights1D(std::span<const float> thresholds, float value);
// Gradient band interpolation: each clip counts fully at its own position and fades out toward
// every other, so only the clips around `value` count. Positions are distinct.
std::vector<float> blendWeights2D(std::span<const glm::vec2> positions, glm::vec2 value);

// The weights of a state's clips (none for an empty state).
std::vector<float> motionWeights(const AnimatorMotion& motion, const ParameterValues& values);
// The same into `weights`, which keeps its storage from one frame to the next.
void motionWeights(const AnimatorMotion& motion, const ParameterValues& values, std::vector<float>& weights);

// The weights of one motion after another, kept: they are worked out again only when the motion,
// or the value of a parameter it blends by (to the bit), differs from the last time.
class MotionWeights {
public:
    std::span<const float> of(const AnimatorMotion& motion, const ParameterValues& values);

private:
    const AnimatorMotion* motion_ = nullptr;
    std::array<std::uint32_t, 2> blendedBy_{};
    std::vector<float> weights_;
};

}  // namespace aegis
