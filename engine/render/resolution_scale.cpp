#include "engine/render/resolution_scale.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"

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
    // The median: a scene load's one long frame is no reason to draw coarser.
    const auto middle = window_.begin() + static_cast<std::ptrdiff_t>(window_.size() / 2);
    std::nth_element(window_.begin(), middle, window_.end());
    const double typical = *middle;
    window_.clear();
    const float before = scale_;
    if (typical > FrameBudgetSeconds * LowerAbove) {
        // Were all of the frame pixel work, this scale would bring it back to the budget.
        const auto fitting = static_cast<float>(scale_ * std::sqrt(FrameBudgetSeconds / typical));
        scale_ = std::max(toStep(fitting), toStep(scale_ - LargestDrop));
    } else {
        const float raised = toStep(scale_ + Step);
        const double grown = static_cast<double>(raised) / static_cast<double>(scale_);
        if (raised > scale_ && typical * grown * grown < FrameBudgetSeconds * RaiseBelow) scale_ = raised;
    }
    if (scale_ != before)
        Log::line("Renderer: frames of ", static_cast<int>(std::lround(typical * 1000.0)),
                  " ms; the world is drawn at ", static_cast<int>(std::lround(scale_ * 100.0f)),
                  " % of the resolution");
}

ResolutionScale& installResolutionScale(Engine& engine) {
    return engine.install<ResolutionScale>(std::make_unique<ResolutionScale>());
}

}  // namespace aegis
