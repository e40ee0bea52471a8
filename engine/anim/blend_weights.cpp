/*
 * Turns parameter values into clip weights through two templates that write into storage the
 * caller has sized. One finds the pair of thresholds around a value on a line, the other fades
 * each clip by how far the value lies toward its rivals in the plane. The functions that return
 * vectors allocate and forward to them, the in-place motionWeights picks one by the motion's kind,
 * and MotionWeights::of puts a one-entry cache in front of that. The span must hold exactly one
 * weight per clip, since the templates index it, take its last entry and sum it whole.
 */
#include "engine/anim/blend_weights.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "engine/core/math.h"

namespace aegis {

namespace {

// The weights written into `weights`, one per threshold, read through `threshold(i)`: the clips of a
// state are weighed each frame without a copy of their thresholds.
template <class Threshold>
void weigh1D(std::size_t count, Threshold threshold, float value, std::span<float> weights) {
    // At most two entries are written below, and the buffer may still hold the last frame's
    // weights.
    std::fill(weights.begin(), weights.end(), 0.0f);
    if (count == 0) return;
    // The first threshold above the value, as an upper bound over increasing thresholds.
    std::size_t upper = 0;
    while (upper < count && !(value < threshold(upper))) ++upper;
    // A value equal to a threshold counts as past it: with thresholds 0, 2, 6 and value 2, `upper`
    // is 2 and the clip at 2 gets full weight. NaN compares false everywhere and so ends at the
    // last clip.
    if (upper == 0) {
        weights.front() = 1.0f;
    } else if (upper == count) {
        weights.back() = 1.0f;
    } else {
        // The value is at least the lower threshold and below the upper, so the two differ. With
        // 0, 2, 6 and value 3, t is 0.25 and the weights are 0, 0.75, 0.25.
        const float t = math::inverseLerp(threshold(upper - 1), threshold(upper), value);
        weights[upper - 1] = 1.0f - t;
        weights[upper] = t;
    }
}

// Each clip keeps its smallest remainder over all rivals, then the sum is scaled to 1. Positions
// (0,0), (1,0), (0,1) with value (0.5, 0.25) give 0.5, 0.5, 0.25, which become 0.4, 0.4, 0.2.
template <class Position>
void weigh2D(std::size_t count, Position position, glm::vec2 value, std::span<float> weights) {
    if (count == 0) return;
    for (std::size_t i = 0; i < count; ++i) {
        float weight = 1.0f;
        const glm::vec2 toValue = value - position(i);
        // A weight at 0 cannot rise again through the minimum, so the remaining rivals are
        // skipped.
        for (std::size_t j = 0; j < count && weight > 0.0f; ++j) {
            if (j == i) continue;
            const glm::vec2 toOther = position(j) - position(i);
            // The quotient is 0 at clip i and 1 at clip j. The clamp stops a value lying behind i
            // from counting above 1.
            weight = std::min(weight, math::clamp01(1.0f - glm::dot(toValue, toOther) / glm::dot(toOther, toOther)));
        }
        weights[i] = weight;
    }
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    if (total <= 0.0f) {
        // Cannot happen with distinct positions, but a figure must never lose its pose over it.
        std::fill(weights.begin(), weights.end(), 1.0f / static_cast<float>(count));
        return;
    }
    for (float& w : weights) w /= total;
}

}  // namespace

std::vector<float> blendWeights1D(std::span<const float> thresholds, float value) {
    std::vector<float> weights(thresholds.size(), 0.0f);
    weigh1D(
        thresholds.size(), [&](std::size_t i) { return thresholds[i]; }, value, weights);
    return weights;
}

std::vector<float> blendWeights2D(std::span<const glm::vec2> positions, glm::vec2 value) {
    std::vector<float> weights(positions.size(), 0.0f);
    weigh2D(
        positions.size(), [&](std::size_t i) { return positions[i]; }, value, weights);
    return weights;
}

void motionWeights(const AnimatorMotion& motion, const ParameterValues& values, std::vector<float>& weights) {
    const std::vector<MotionChild>& children = motion.children;
    switch (motion.kind) {
    case MotionKind::Empty: weights.clear(); return;
    case MotionKind::Clip: weights.assign(1, 1.0f); return;
    case MotionKind::Blend1D:
        weights.resize(children.size());
        weigh1D(
            children.size(), [&](std::size_t i) { return children[i].position.x; }, values.number(motion.parameters[0]),
            weights);
        return;
    case MotionKind::Blend2D: {
        // Old values survive the resize, but weigh2D assigns each entry before it sums them.
        weights.resize(children.size());
        const glm::vec2 at(values.number(motion.parameters[0]), values.number(motion.parameters[1]));
        weigh2D(
            children.size(), [&](std::size_t i) { return children[i].position; }, at, weights);
        return;
    }
    }
    weights.clear();
}

// The returned span views `weights_`, so a later call that works the weights out again overwrites
// what it shows.
std::span<const float> MotionWeights::of(const AnimatorMotion& motion, const ParameterValues& values) {
    std::array<std::uint32_t, 2> blendedBy{};
    const std::size_t blendParameters =
        motion.kind == MotionKind::Blend2D ? 2 : (motion.kind == MotionKind::Blend1D ? 1 : 0);
    // Comparing bits lets a NaN match itself instead of forcing new work each frame. Slots the
    // motion does not use stay 0 and compare equal.
    for (std::size_t i = 0; i < blendParameters; ++i)
        blendedBy[i] = std::bit_cast<std::uint32_t>(values.number(motion.parameters[i]));
    // A motion is known by its address alone, so its children must stay unchanged between calls.
    // The null `motion_` makes the first call compute.
    if (&motion != motion_ || blendedBy != blendedBy_) {
        motionWeights(motion, values, weights_);
        motion_ = &motion;
        blendedBy_ = blendedBy;
    }
    return weights_;
}

std::vector<float> motionWeights(const AnimatorMotion& motion, const ParameterValues& values) {
    std::vector<float> weights;
    motionWeights(motion, values, weights);
    return weights;
}

}  // namespace aegis
