#pragma once
// Where a sound is in its clip, on a real-time clock: it advances at the pitch (a higher pitch
// plays the clip faster), holds still while paused, and says when a non-looping sound is done.
namespace aegis {

class PlaybackTimer {
public:
    void start(double now, double clipSeconds, float rate);
    void setRate(double now, float rate);
    void setPaused(double now, bool paused);
    void stop() { started_ = false; }

    // Never started, stopped, or (not looping) past the end of the clip. A paused sound is not done.
    bool finished(double now, bool loop) const;
    bool paused() const { return started_ && paused_; }
    // Real seconds until the end of the clip at the current rate; 0 once there.
    double remaining(double now) const;

private:
    double position(double now) const;

    double clipSeconds_ = 0.0;
    double anchorTime_ = 0.0;      // when the rate or pause last changed
    double anchorPosition_ = 0.0;  // seconds into the clip at that time
    float rate_ = 1.0f;
    bool started_ = false;
    bool paused_ = false;
};

}  // namespace aegis
