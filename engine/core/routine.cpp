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

}  // namespace aegis
