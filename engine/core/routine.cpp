#include "engine/core/routine.h"

#include "engine/core/log.h"

namespace aegis {
namespace {
// What a routine never begun by a world counts on: time standing at zero.
constexpr RoutineClock stoppedClock{};
}  // namespace

void RoutinePromise::unhandled_exception() {
    // The game's code does not throw; a routine that does is ended and reported, the game goes on.
    Log::write("A routine ended with an exception");
}

bool RoutinePromise::ready(double gameTime, double realTime, std::int64_t frame) const {
    if (!RoutineWait{waitKind, resumeAt, suspendedOnFrame}.mayBeOver(gameTime, realTime, frame)) return false;
    return waitKind != WaitKind::Until || !predicate || predicate();
}

// begin and step read only their local copy of the handle once the routine runs: what it does may
// move this Routine object (a routine that starts another grows its component's list).
void Routine::begin(const RoutineClock& clock) {
    const Handle root = handle_;
    if (!root || root.done()) return;
    root.promise().clock = &clock;
    root.promise().suspendedOnFrame = clock.frame - 1;
    root.resume();
}

RoutineWait Routine::currentWait() const {
    if (!handle_ || handle_.done()) return {};
    Handle innermost = handle_;
    while (innermost.promise().child) innermost = innermost.promise().child;
    const RoutinePromise& p = innermost.promise();
    return {p.waitKind, p.resumeAt, p.suspendedOnFrame};
}

bool Routine::step(double gameTime, double realTime, std::int64_t frame) {
    const Handle root = handle_;
    if (!root || root.done()) return false;
    Handle innermost = root;
    while (innermost.promise().child) innermost = innermost.promise().child;
    if (innermost.promise().ready(gameTime, realTime, frame)) innermost.resume();
    return !root.done();
}

bool WaitAwaiter::await_ready() const noexcept { return false; }

void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    RoutinePromise& p = h.promise();
    const RoutineClock& c = p.clock ? *p.clock : stoppedClock;
    p.waitKind = kind;
    p.suspendedOnFrame = c.frame;
    p.predicate = std::move(predicate);
    if (kind == WaitKind::GameSeconds) p.resumeAt = c.gameTime + seconds;
    if (kind == WaitKind::RealSeconds) p.resumeAt = c.realTime + seconds;
}

WaitAwaiter wait(double gameSeconds) { return {WaitKind::GameSeconds, gameSeconds, {}}; }
WaitAwaiter waitRealtime(double realSeconds) { return {WaitKind::RealSeconds, realSeconds, {}}; }
WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
WaitAwaiter until(std::function<bool()> predicate) { return {WaitKind::Until, 0.0, std::move(predicate)}; }

}  // namespace aegis
