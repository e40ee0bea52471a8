#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace aegis {

Component::~Component() = default;

World& Component::world() const { return *owner_->world(); }
Engine& Component::engine() const { return *owner_->world()->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && owner_->world()) owner_->world()->componentEnabledChanged(*this);
}

void Component::startRoutine(Routine routine) {
    if (!routine.valid()) return;
    if (!owner_ || !owner_->world() || !owner_->activeInHierarchy() || !alive()) {
        Log::line("Routine not started: object '", owner_ ? owner_->name() : std::string("?"), "' is inactive");
        return;
    }
    const std::size_t index = routines_.size();
    RoutineSlot slot;
    slot.routine = std::move(routine);
    routines_.push_back(std::move(slot));
    world().routineStarted(*this);
    const bool wasResuming = resuming_;
    resuming_ = true;
    routines_[index].routine.begin(world().routineClock());
    resuming_ = wasResuming;
    noteRan(index);
    if (!routines_[index].finished) world().routineWaiting(*this, routines_[index].wait);
    if (!resuming_) routines_.eraseIf([](const RoutineSlot& s) { return s.cancelled || s.finished; });
}

void Component::noteRan(std::size_t index) {
    RoutineSlot& slot = routines_[index];
    slot.finished = slot.routine.done();
    if (!slot.finished) slot.wait = slot.routine.currentWait();
}

void Component::stopAllRoutines() {
    if (resuming_) {
        // A routine of ours is running right now: it ends at its next wait.
        for (std::size_t i = 0; i < routines_.size(); ++i) routines_[i].cancelled = true;
        return;
    }
    routines_.clear();
}

std::size_t Component::runningRoutineCount() const {
    return routines_.countIf([](const RoutineSlot& s) { return !s.cancelled && !s.finished; });
}

void Component::scheduleCall(const InvokeKey& key, CallThunk thunk, float delay, float period) {
    if (!owner_ || !owner_->world()) return;
    world().scheduleCall(*this, key, thunk, delay, period);
}

void Component::cancelCalls(const InvokeKey* key) {
    if (owner_ && owner_->world()) world().cancelCalls(*this, key);
}

bool Component::hasCall(const InvokeKey* key) const { return owner_ && owner_->world() && world().hasCall(*this, key); }

}  // namespace aegis
