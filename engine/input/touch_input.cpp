/*
 * Queues finger reports in arrival order and replays them once a frame onto a list of live
 * fingers. beginFrame drops finished fingers, resets the rest, applies the queue and then rebuilds
 * the touches that the game reads. A finger can begin or end only once in a frame, so reports that
 * come after such a change stay queued for the next one.
 */
#include "engine/input/touch_input.h"

#include <algorithm>

#include "engine/core/log.h"

namespace aegis {
namespace {
bool isFinal(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

void TouchInput::fingerDown(int fingerId, glm::vec2 position) {
    reports_.push_back({Report::Down, fingerId, position});
}
void TouchInput::fingerMove(int fingerId, glm::vec2 position) {
    reports_.push_back({Report::Move, fingerId, position});
}
void TouchInput::fingerUp(int fingerId, glm::vec2 position) { reports_.push_back({Report::Up, fingerId, position}); }
void TouchInput::fingerCancel(int fingerId) { reports_.push_back({Report::Cancel, fingerId, {}}); }

TouchInput::Finger* TouchInput::finger(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

bool TouchInput::apply(const Report& report, double now, std::vector<int>& settled) {
    // A finger that began or ended this frame keeps that phase; what came after waits a frame.
    if (std::find(settled.begin(), settled.end(), report.fingerId) != settled.end()) return false;
    Finger* f = finger(report.fingerId);
    switch (report.kind) {
    case Report::Down:
        if (f) {
            f->position = report.position;
        } else {
            // Previous equals the position, so moves that follow in the same frame shift the touch
            // without giving it a delta.
            fingers_.push_back({report.fingerId, report.position, report.position, now, TouchPhase::Began});
            settled.push_back(report.fingerId);
        }
        break;
    case Report::Move:
        if (f) f->position = report.position;
        break;
    case Report::Up:
    case Report::Cancel:
        if (!f) break;
        // A cancel carries no position, so the finger keeps its last one.
        if (report.kind == Report::Up) f->position = report.position;
        f->phase = report.kind == Report::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        settled.push_back(report.fingerId);
        break;
    }
    return true;
}

Touch TouchInput::touchOf(const Finger& f, double now) const {
    Touch t;
    t.fingerId = f.id;
    t.phase = f.phase;
    t.position = f.position;
    if (f.phase != TouchPhase::Began) {
        t.deltaPosition = f.position - f.previous;
        t.deltaTime = static_cast<float>(now - f.lastChange);
    }
    return t;
}

void TouchInput::beginFrame(double now) {
    // Ended and canceled fingers were kept through one frame to be reported. They must go before
    // the queue is replayed, so that a waiting down with the same id starts a new finger.
    std::erase_if(fingers_, [](const Finger& f) { return isFinal(f.phase); });
    for (auto& f : fingers_) {
        f.previous = f.position;
        f.phase = TouchPhase::Stationary;
    }
    std::vector<int> settled;
    std::vector<Report> later;
    for (const auto& r : reports_)
        if (!apply(r, now, settled)) later.push_back(r);
    // Postponed reports keep their order and come ahead of whatever is fed next. Down, up, down
    // between two frames therefore plays out as Began, Ended, Began over three frames.
    reports_ = std::move(later);

    touches_.clear();
    for (auto& f : fingers_) {
        // Compares the net movement over the frame, so a finger that moved and came back stays
        // Stationary.
        if (f.phase == TouchPhase::Stationary && f.position != f.previous) f.phase = TouchPhase::Moved;
        touches_.push_back(touchOf(f, now));
        // Must follow touchOf, which measures from the old time. A finger that rests from 1.0 s
        // and moves at 1.5 s gets a deltaTime of 0.5.
        if (f.phase != TouchPhase::Stationary) f.lastChange = now;
    }
}

const Touch& TouchInput::touch(int index) const {
    static const Touch none;
    if (index < 0 || index >= touchCount()) {
        Log::line("No touch ", index, " this frame (there are ", touchCount(), ")");
        return none;
    }
    return touches_[static_cast<std::size_t>(index)];
}

const Touch* TouchInput::findTouch(int fingerId) const {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

// A queued report of whatever kind also counts, so an id fed since the last frame is already
// taken.
bool TouchInput::isFingerInUse(int fingerId) const {
    const bool held = std::any_of(fingers_.begin(), fingers_.end(),
                                  [fingerId](const Finger& f) { return f.id == fingerId && !isFinal(f.phase); });
    const bool reported =
        std::any_of(reports_.begin(), reports_.end(), [fingerId](const Report& r) { return r.fingerId == fingerId; });
    return held || reported;
}

// Gives the lowest free id: with 0 and 1 in use it is 2. Nothing is reserved, so the answer stays
// the same until that finger is reported.
int TouchInput::unusedFingerId() const {
    int id = 0;
    while (isFingerInUse(id)) ++id;
    return id;
}

}  // namespace aegis
