#pragma once
// How many of the window's pixels the 3-D world is drawn at; the user interface is always drawn at
// full resolution over it. Fixed at a scale the player chose, or automatic: frames that run long
// lower the scale (fewer pixels to shade on a software rasteriser) and frames with room to spare
// raise it back, in steps, never below `Smallest`. The game loop reports how long each shown frame's
// work took; runs that show no window report nothing, so their pictures stay at full resolution.
#include <vector>

namespace aegis {

class Engine;

class ResolutionScale {
public:
    static constexpr float Smallest = 0.5f;
    static constexpr float Step = 0.05f;
    static constexpr double FrameBudgetSeconds = 1.0 / 60.0;
    static constexpr int FramesPerDecision = 20;

    void setAutomatic();
    // Clamped to Smallest..1 (a value that is not a number: 1).
    void setFixed(float scale);
    bool automatic() const { return automatic_; }
    // What the world is drawn at now, Smallest..1.
    float scale() const { return scale_; }

    // The time one frame's work took, waits for the display left out. In automatic mode, every
    // FramesPerDecision frames their median is looked at: above the budget the scale drops (as far as
    // the pixels it saves promise to bring the frame back under it); well under it, the scale rises
    // a step if the frame would still fit with all of its time growing with the pixels.
    void frameTook(double seconds);

private:
    bool automatic_ = true;
    float scale_ = 1.0f;
    std::vector<double> window_;
};

ResolutionScale& installResolutionScale(Engine& engine);

}  // namespace aegis
