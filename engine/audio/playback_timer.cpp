/*
 * Works out the position from an anchor, a clock time and the position held then, and moves the
 * anchor whenever rate or pause changes.
 */
#include "engine/audio/playback_timer.h"

#include <algorithm>

namespace aegis {

void PlaybackTimer::start(double now, double clipSeconds, float rate) {
    clipSeconds_ = clipSeconds;
    anchorTime_ = now;
    anchorPosition_ = 0.0;
    rate_ = rate;
    started_ = true;
    paused_ = false;
}

void PlaybackTimer::setRate(double now, float rate) {
    if (rate == rate_) return;
    // Read before the anchor and rate change, so time already played keeps its old rate. Started
    // at 10 with rate 1 and switched to 2 at 12, the position is 2 then and 4 at 13.
    anchorPosition_ = position(now);
    anchorTime_ = now;
    rate_ = rate;
}

void PlaybackTimer::setPaused(double now, bool paused) {
    if (!started_ || paused == paused_) return;
    anchorPosition_ = position(now);
    anchorTime_ = now;
    paused_ = paused;
}

bool PlaybackTimer::finished(double now, bool loop) const {
    if (!started_) return true;
    return !loop && position(now) >= clipSeconds_;
}

double PlaybackTimer::remaining(double now) const {
    if (!started_ || rate_ <= 0.0f) return 0.0;
    return std::max(0.0, (clipSeconds_ - position(now)) / rate_);
}

double PlaybackTimer::position(double now) const {
    if (paused_) return anchorPosition_;
    return anchorPosition_ + (now - anchorTime_) * rate_;
}

}  // namespace aegis
