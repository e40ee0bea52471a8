#include "engine/core/routine.h"

#include "engine/core/log.h"

namespace aegis {
void RoutinePromise::unhandled_exception() {
    // The game's code does not throw; a routine that does is ended and reported, the game goes on.
    Log::write("A routine ended with an exception");
}

// begin and resume read only their local copy of the handle once the routine runs: what it does may
// move this Routine object (a routine that starts another grows its component's list).
void Routine::begin(const RoutineClock& clock) {
    const Handle root = handle_;
    if (!root || root.done()) return;
    root.promise().clock = &clock;
    root.promise().suspendedOnFrame = clock.frame - 1;
    root.resume();
}

RoutineWait Routine::waitOf(Handle root) {
    if (!root || root.done()) return {};
    Handle innermost = root;
    while (innermost.promise().child) innermost = innermost.promise().child;
    const RoutinePromise& p = innermost.promise();
    return {p.waitKind, p.resumeAt, p.suspendedOnFrame};
}

bool Routine::resume(Handle root, RoutineWait& wait, double gameTime, double realTime, std::int64_t frame) {
    if (!root || root.done()) return false;
    if (!wait.mayBeOver(gameTime, realTime, frame)) return true;
    Handle innermost = root;
    while (innermost.promise().child) innermost = innermost.promise().child;
    const RoutinePromise& waiting = innermost.promise();
    if (waiting.waitKind == WaitKind::Until && waiting.predicate && *waiting.predicate && !(*waiting.predicate)())
        return true;
    innermost.resume();
    if (root.done()) return false;
    wait = waitOf(root);
    return true;
}

}  // namespace aegis
