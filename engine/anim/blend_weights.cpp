#include "engine/anim/blend_weights.h"

#include <algorithm>
#include <numeric>

#include "engine/core/math.h"

namespace aegis {

std::vector<float> blendWeights1D(std::span<const float> thresholds, float value) {
    std::vector<float> weights(thresholds.size(), 0.0f);
    if (thresholds.empty()) return weights;
    const auto above = std::upper_bound(thresholds.begin(), thresholds.end(), value);
    if (above == thresholds.begin()) {
        weights.front() = 1.0f;
    } else if (above == thresholds.end()) {
        weights.back() = 1.0f;
    } else {
        const auto upper = static_cast<std::size_t>(above - thresholds.begin());
        const float t = math::inverseLerp(thresholds[upper - 1], thresholds[upper], value);
        weights[upper - 1] = 1.0f - t;
        weights[upper] = t;
    }
    return weights;
}

std::vector<float> blendWeights2D(std::span<const glm::vec2> positions, glm::vec2 value) {
    std::vector<float> weights(positions.size(), 0.0f);
    if (positions.empty()) return weights;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        float weight = 1.0f;
        const glm::vec2 toValue = value - positions[i];
        for (std::size_t j = 0; j < positions.size() && weight > 0.0f; ++j) {
            if (j == i) continue;
            const glm::vec2 toOther = positions[j] - positions[i];
            weight = std::min(weight, math::clamp01(1.0f - glm::dot(toValue, toOther) / glm::dot(toOther, toOther)));
        }
        weights[i] = weight;
    }
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    if (total <= 0.0f) {
        // Cannot happen with distinct positions, but a figure must never lose its pose over it.
        std::fill(weights.begin(), weights.end(), 1.0f / static_cast<float>(weights.size()));
        return weights;
    }
    for (float& w : weights) w /= total;
    return weights;
}

std::vector<float> motionWeights(const AnimatorMotion& motion, const ParameterValues& values) {
    switch (motion.kind) {
    case MotionKind::Empty: return {};
    case MotionKind::Clip: return {1.0f};
    case MotionKind::Blend1D: {
        std::vector<float> thresholds;
        for (const MotionChild& child : motion.children) thresholds.push_back(child.position.x);
        return blendWeights1D(thresholds, values.number(motion.parameters[0]));
    }
    case MotionKind::Blend2D: {
        std::vector<glm::vec2> positions;
        for (const MotionChild& child : motion.children) positions.push_back(child.position);
        const glm::vec2 at(values.number(motion.parameters[0]), values.number(motion.parameters[1]));
        return blendWeights2D(positions, at);
    }
    }
    return {};
}

}  // namespace aegis
