#pragma once
// The fingers on the screen. Whoever owns the input (the window, the scripted driver) reports fingers
// between frames; at the start of each frame the reports become that frame's touches, which the game
// only reads. A finger that goes down and up between two frames begins in one frame and ends in the
// next, so no press is lost.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/touch.h"

namespace aegis {

class TouchInput {
public:
    // Feeding, between frames. Reports for a finger that is not down (a move or a lift) are ignored;
    // a second down of a finger that is down counts as a move.
    void fingerDown(int fingerId, glm::vec2 position);
    void fingerMove(int fingerId, glm::vec2 position);
    void fingerUp(int fingerId, glm::vec2 position);
    void fingerCancel(int fingerId);

    // Called at the start of every frame with the real time in seconds.
    void beginFrame(double now);

    // This frame's touches, in the order their fingers went down.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at `index`; a touch of finger -1 in phase Canceled (and a log line) for a bad index.
    const Touch& touch(int index) const;
    std::span<const Touch> touches() const { return touches_; }
    const Touch* findTouch(int fingerId) const;

    // Down now or reported to go down: a driver picks a finger id not in use this way.
    bool isFingerInUse(int fingerId) const;
    int unusedFingerId() const;

private:
    struct Report {
        enum Kind { Down, Move, Up, Cancel } kind;
        int fingerId;
        glm::vec2 position;
    };
    struct Finger {
        int id;
        glm::vec2 position;
        glm::vec2 previous;
        double lastChange;
        TouchPhase phase;
    };
    Finger* finger(int id);
    // Applies one report to the fingers; false when it must wait for the next frame.
    bool apply(const Report& report, double now, std::vector<int>& settled);
    Touch touchOf(const Finger& f, double now) const;

    std::vector<Report> reports_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
};

}  // namespace aegis
