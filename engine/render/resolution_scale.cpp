#include "engine/render/resolution_scale.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "engine/core/engine.h"

namespace aegis {
namespace {

// Down to whole steps, so a scale settles on a few target sizes instead of creeping.
float toStep(float scale) {
    const float stepped = std::floor(scale / ResolutionScale::Step + 1e-3f) * ResolutionScale::Step;
    return std::clamp(stepped, ResolutionScale::Smallest, 1.0f);
}

// Frames this far over the budget lower the scale; a raise must keep the frame this far under it.
constexpr double LowerAbove = 1.1;
constexpr double RaiseBelow = 0.8;
// One decision drops the scale by at most this much, so one slow stretch does not halve it at once.
constexpr float LargestDrop = 0.15f;

}  // namespace

void ResolutionScale::setAutomatic() {
    automatic_ = true;
    window_.clear();
}

void ResolutionScale::setFixed(float scale) {
    automatic_ = false;
    scale_ = std::isnan(scale) ? 1.0f : std::clamp(scale, Smallest, 1.0f);
    window_.clear();
}

void ResolutionScale::frameTook(double seconds) {
    if (!automatic_ || !std::isfinite(seconds) || seconds < 0.0) return;
    window_.push_back(seconds);
    if (static_cast<int>(window_.size()) < FramesPerDecision) return;
    const double mean = std::accumulate(window_.begin(), window_.end(), 0.0) / static_cast<double>(window_.size());
    window_.clear();
    if (mean > FrameBudgetSeconds * LowerAbove) {
        // Were all of the frame pixel work, this scale would bring it back to the budget.
        const auto fitting = static_cast<float>(scale_ * std::sqrt(FrameBudgetSeconds / mean));
        scale_ = std::max(toStep(fitting), toStep(scale_ - LargestDrop));
        return;
    }
    const float raised = toStep(scale_ + Step);
    const double grown = static_cast<double>(raised) / static_cast<double>(scale_);
    if (raised > scale_ && mean * grown * grown < FrameBudgetSeconds * RaiseBelow) scale_ = raised;
}

ResolutionScale& installResolutionScale(Engine& engine) { return engine.install<ResolutionScale>(std::make_unique<ResolutionScale>()); }

}  // namespace aegis
