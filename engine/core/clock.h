#pragma once
// The game clock: scaled game time that stops at a time scale of 0, and the unscaled clock that
// keeps running (real-time waits and fades of paused screens use it).
#include <cstdint>

namespace aegis {

class Clock {
public:
    // Starts a frame that took `realSeconds` of real time.
    void beginFrame(float realSeconds);

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::int64_t frameCount() const { return frameCount_; }

    // Fixed steps for physics: 50 Hz of game time.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    // Number of fixed steps due this frame, consuming the accumulated game time.
    int takeFixedSteps(int maxSteps = 8);

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    double fixedAccumulator_ = 0.0;
    std::int64_t frameCount_ = 0;
};

}  // namespace aegis
