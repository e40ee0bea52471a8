#include "engine/core/clock.h"

namespace aegis {

void Clock::beginFrame(float realSeconds) {
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    unscaledTime_ += realSeconds;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

int Clock::takeFixedSteps(int maxSteps) {
    int steps = 0;
    // A tiny tolerance keeps 1/60 s frames from drifting a step late through rounding.
    while (fixedAccumulator_ + 1e-7 >= fixedDeltaTime_ && steps < maxSteps) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    if (steps == maxSteps && fixedAccumulator_ > fixedDeltaTime_)
        fixedAccumulator_ = 0.0;  // a long hitch is dropped, not replayed
    return steps;
}

}  // namespace aegis
