/*
 * Forwards a component's enabling, routines and timed calls to the world, which does the actual
 * keeping and running. Timed calls made without an owner or world are ignored, while world() and
 * engine() dereference both unchecked.
 */
#include "engine/core/component.h"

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
    // The flag is already changed here, so the world sees the new state when it is told.
    if (owner_ && owner_->world()) owner_->world()->componentEnabledChanged(*this);
}

void Component::startRoutine(Routine routine) {
    if (!routine.valid()) return;
    // enabled_ is not tested: a disabled component on an active object may still start routines.
    if (!owner_ || !owner_->world() || !owner_->activeInHierarchy() || !alive()) {
        Log::line("Routine not started: object '", owner_ ? owner_->name() : std::string("?"), "' is inactive");
        return;
    }
    world().startRoutine(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    // routineListed_ is set only while the world holds a place for the routines, so no owner check
    // is needed.
    if (routineListed_) world().stopRoutines(*this);
}

std::size_t Component::runningRoutineCount() const { return routineListed_ ? world().runningRoutineCount(*this) : 0; }

void Component::scheduleCall(const InvokeKey& key, CallThunk thunk, float delay, float period) {
    if (!owner_ || !owner_->world()) return;
    world().scheduleCall(*this, key, thunk, delay, period);
}

void Component::cancelCalls(const InvokeKey* key) {
    if (owner_ && owner_->world()) world().cancelCalls(*this, key);
}

bool Component::hasCall(const InvokeKey* key) const { return owner_ && owner_->world() && world().hasCall(*this, key); }

}  // namespace aegis
