#pragma once
// A wait of real seconds that fires once: a load in flight, a retry.
namespace aegis {

// Frame times are floats: sixty frames of 1/60 s must count as one second.
inline constexpr double adTimeTolerance = 1e-6;

class AdCountdown {
public:
    void start(double seconds) {
        remaining_ = seconds;
        running_ = true;
    }
    void stop() { running_ = false; }
    bool running() const { return running_; }

    // True on the one step that reaches the end.
    bool advance(double seconds) {
        if (!running_) return false;
        remaining_ -= seconds;
        if (remaining_ > adTimeTolerance) return false;
        running_ = false;
        return true;
    }

private:
    double remaining_ = 0.0;
    bool running_ = false;
};

}  // namespace aegis
