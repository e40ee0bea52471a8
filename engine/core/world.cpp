#include "engine/core/world.h"

#include <algorithm>
#include <limits>

#include "engine/core/hierarchy_place.h"
#include "engine/core/log.h"

namespace aegis {

World::World(Clock& clock) : clock_(clock) { updateRoutineClock(); }

World::~World() { clear(); }

void World::updateRoutineClock() { routineClock_ = {clock_.time(), clock_.unscaledTime(), clock_.frameCount()}; }

GameObject& World::createObject(std::string name, GameObject* parent) {
    return adopt(std::make_unique<GameObject>(std::move(name)), parent, false);
}

GameObject& World::adopt(std::unique_ptr<GameObject> tree, GameObject* parent, bool worldPositionStays) {
    GameObject& ref = *tree;
    const glm::vec3 worldPos = ref.localPosition();
    const glm::quat worldRot = ref.localRotation();
    if (parent) {
        parent->children_.push_back(std::move(tree));
        ref.parent_ = parent;
    } else {
        ref.parent_ = nullptr;
        roots_.push_back(std::move(tree));
    }
    ref.transformChanged();
    ref.setWorldRecursive(this);
    if (parent && worldPositionStays) {
        ref.setPosition(worldPos);
        ref.setRotation(worldRot);
    }
    if (ref.activeInHierarchy()) activateTree(ref);
    return ref;
}

void World::attachRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    object->transformChanged();
    object->setWorldRecursive(this);
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> World::detach(GameObject& object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == &object) {
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    return nullptr;
}

GameObject* World::instantiate(const Prefab& prefab, GameObject* parent, bool worldPositionStays) {
    auto tree = prefab.build();
    if (!tree) return nullptr;
    return &adopt(std::move(tree), parent, worldPositionStays);
}

GameObject* World::instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    if (!cloner_) {
        Log::line("Cannot copy '", original.name(), "': no object copier is installed");
        return nullptr;
    }
    auto copy = cloner_(original);
    if (!copy) return nullptr;
    copy->setName(original.name() + "(Clone)");
    if (worldPositionStays || !parent) {
        copy->setLocalPosition(original.position());
        copy->setLocalRotation(original.rotation());
        return &adopt(std::move(copy), parent, parent != nullptr);
    }
    return &adopt(std::move(copy), parent, false);
}

// --- activation -------------------------------------------------------------------------------

void World::objectActivated(GameObject& object) { activateTree(object); }
void World::objectDeactivated(GameObject& object) { deactivateTree(object); }

void World::activateTree(GameObject& object) {
    if (!object.alive()) return;
    if (object.parent_ && !object.parent_->alive()) {
        // Added under an object being destroyed: it goes with it, never woken.
        object.markDeadRecursive();
        return;
    }
    object.everActive_ = true;
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.alive()) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (!object.activeInHierarchy()) return;  // the hook hid its own object
        if (c.enabled_ && !c.live_ && c.alive()) goLive(c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        if (child.activeSelf_ && object.activeInHierarchy()) activateTree(child);
    }
}

void World::deactivateTree(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.stopAllRoutines();
        if (c.live_) goDormant(c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        if (child.activeSelf_) deactivateTree(child);
    }
}

void World::goLive(Component& c) {
    c.live_ = true;
    for (std::size_t h = 0; h < hooks_.size(); ++h) {
        if (c.skippedHooks_ & Component::hookBit(static_cast<Component::FrameHook>(h))) continue;
        c.hookIndex_[h] = hooks_[h].components.size();
        hooks_[h].components.push_back(&c);
    }
    if (!c.started_) pendingStart_.emplace_back(&c);
    c.onEnable();
}

void World::goDormant(Component& c) {
    c.live_ = false;
    unlist(c);
    c.onDisable();
}

void World::unlist(Component& c) {
    for (std::size_t h = 0; h < hooks_.size(); ++h) {
        auto& list = hooks_[h].components;
        const std::size_t index = c.hookIndex_[h];
        if (index < list.size() && list[index] == &c) {
            list[index] = nullptr;
            hooks_[h].hasHoles = true;
        }
    }
}

void World::componentAttached(Component& c) {
    GameObject& owner = c.gameObject();
    if (!owner.alive()) {
        c.markDead();  // added to an object being destroyed: it goes with it
        return;
    }
    if (!owner.activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && !c.live_ && c.alive() && owner.activeInHierarchy()) goLive(c);
}

void World::componentEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.alive() || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_ && !c.live_) goLive(c);
    if (!c.enabled_ && c.live_) goDormant(c);
}

// --- routines and timed calls ------------------------------------------------------------------

namespace {
constexpr double never = std::numeric_limits<double>::infinity();

// When a routine on this wait may resume, in game and in real time.
std::pair<double, double> wakeTimes(const RoutineWait& wait) {
    if (wait.kind == WaitKind::GameSeconds) return {wait.resumeAt, never};
    if (wait.kind == WaitKind::RealSeconds) return {never, wait.resumeAt};
    return {-never, -never};  // the next frame, or a condition checked every frame
}
}  // namespace

void World::RoutineWake::include(const RoutineWait& wait) {
    const auto [gameAt, realAt] = wakeTimes(wait);
    game = std::min(game, gameAt);
    real = std::min(real, realAt);
}

void World::startRoutine(Component& owner, Routine routine) {
    // A routine may start in any part of the frame (input, fixed steps, stage handlers): its first
    // wait must count from now, not from the last phase that happened to refresh the clock.
    updateRoutineClock();
    if (!owner.routineListed_) {
        owner.routineListed_ = true;
        owner.routineIndex_ = routineOwners_.size();
        routineOwners_.emplace_back().owner = &owner;
        routineWakes_.push_back({never, never});
    }
    RoutineOwner& entry = routineOwners_[owner.routineIndex_];
    const std::size_t index = entry.routines.size();
    entry.routines.push_back(RoutineSlot{std::move(routine), {}, false, false});
    const bool wasResuming = entry.resuming;
    entry.resuming = true;
    // What the routine does may grow either list: everything is found again by index after it ran.
    entry.routines[index].routine.begin(routineClock_);
    if (!owner.routineListed_) return;  // the world was cleared under it
    RoutineOwner& after = routineOwners_[owner.routineIndex_];
    after.resuming = wasResuming;
    RoutineSlot& slot = after.routines[index];
    slot.finished = slot.routine.done();
    if (!slot.finished) {
        slot.wait = slot.routine.currentWait();
        routineWakes_[owner.routineIndex_].include(slot.wait);
    }
    if (after.resuming) return;  // the routines of this owner that ran it tidy up after themselves
    releaseEnded(after.routines);
}

void World::stopRoutines(Component& owner) {
    RoutineOwner& entry = routineOwners_[owner.routineIndex_];
    if (entry.resuming) {
        // A routine of this owner is running right now: it ends at its next wait.
        for (std::size_t i = 0; i < entry.routines.size(); ++i) entry.routines[i].cancelled = true;
        return;
    }
    // Taken off the list before any is released: what a routine's frame does as it goes may start
    // routines and move the list.
    RoutineList stopped = std::move(entry.routines);
    stopped.clear();
}

std::size_t World::runningRoutineCount(const Component& owner) const {
    return routineOwners_[owner.routineIndex_].routines.countIf(
        [](const RoutineSlot& s) { return !s.cancelled && !s.finished; });
}

void World::releaseEnded(RoutineList& routines) {
    const auto ended = [](const RoutineSlot& s) { return s.cancelled || s.finished; };
    RoutineList taken;
    for (std::size_t i = 0; i < routines.size(); ++i)
        if (ended(routines[i])) taken.push_back(std::move(routines[i]));
    routines.eraseIf(ended);  // only emptied slots go: nothing is released yet
    taken.clear();
}

namespace {
// How far ahead of the owner being run the pass starts fetching the frame of the next due owner's
// first routine: a frame of many due routines is bound by memory, not by work.
constexpr std::size_t fetchFrameAhead = 4;

bool ownerDue(double wakeGame, double wakeReal, double now, double real) {
    return now + 1e-9 >= wakeGame || real + 1e-9 >= wakeReal;
}
}  // namespace

void World::prefetchRoutineFrame(std::size_t index, double now, double real) const {
    if (index >= routineOwners_.size() || !ownerDue(routineWakes_[index].game, routineWakes_[index].real, now, real))
        return;
    const RoutineOwner& entry = routineOwners_[index];
    if (!entry.owner || entry.routines.empty()) return;
    if (void* frame = entry.routines[0].routine.handle().address()) {
        __builtin_prefetch(frame);
        __builtin_prefetch(static_cast<const char*>(frame) + 64);
    }
}

void World::keepRoutineOwner(std::size_t from, std::size_t to) {
    if (from == to) return;  // nothing moves until an owner has left: its component is not touched
    routineOwners_[to] = std::move(routineOwners_[from]);
    routineWakes_[to] = routineWakes_[from];
    routineOwners_[to].owner->routineIndex_ = to;
}

void World::runRoutines() {
    updateRoutineClock();
    const double now = clock_.time();
    const double real = clock_.unscaledTime();
    const std::int64_t frame = clock_.frameCount();
    // One pass that also drops owners left without routines; owners listed meanwhile are appended
    // and visited by the same pass. Entries are found by index after anything ran: a routine may
    // list more owners and move them.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routineOwners_.size(); ++i) {
        if (kept == i) {
            // While no owner has left, those not due stay where they are: only their wakes are read.
            const RoutineWake* wakes = routineWakes_.data();
            const std::size_t count = routineWakes_.size();
            while (i < count && !ownerDue(wakes[i].game, wakes[i].real, now, real)) ++i;
            if (i == count) {
                kept = i;
                break;
            }
            kept = i;
        } else if (!ownerDue(routineWakes_[i].game, routineWakes_[i].real, now, real)) {
            keepRoutineOwner(i, kept++);  // none of its routines is due: nothing more of it is read
            continue;
        }
        prefetchRoutineFrame(i + fetchFrameAhead, now, real);
        RoutineOwner& entry = routineOwners_[i];
        if (!entry.owner) continue;  // released
        entry.resuming = true;
        bool anyEnded = false;
        RoutineWake wake{never, never};  // of the routines that go on, as they are met
        for (std::size_t r = 0; r < routineOwners_[i].routines.size(); ++r) {
            const RoutineSlot& slot = routineOwners_[i].routines[r];
            if (slot.cancelled || slot.finished) {
                anyEnded = true;
                continue;
            }
            RoutineWait wait = slot.wait;
            if (wait.mayBeOver(now, real, frame)) {
                const bool goesOn = Routine::resume(slot.routine.handle(), wait, now, real, frame);
                RoutineSlot& after = routineOwners_[i].routines[r];
                after.finished = !goesOn;
                if (goesOn) after.wait = wait;
                if (after.cancelled || after.finished) {
                    anyEnded = true;
                    continue;
                }
            }
            wake.include(wait);
        }
        routineOwners_[i].resuming = false;
        if (anyEnded) {
            // Some were stopped after their wait was counted: the wake is worked out from those left.
            releaseEnded(routineOwners_[i].routines);
            wake = {never, never};
            const RoutineList& left = routineOwners_[i].routines;
            for (std::size_t r = 0; r < left.size(); ++r) wake.include(left[r].wait);
        }
        RoutineOwner& visited = routineOwners_[i];
        if (visited.routines.empty()) {
            visited.owner->routineListed_ = false;
            continue;
        }
        routineWakes_[i] = wake;
        keepRoutineOwner(i, kept++);
    }
    routineOwners_.resize(kept);
    routineWakes_.resize(kept);
}

void World::scheduleCall(Component& owner, const InvokeKey& key, Component::CallThunk thunk, float delay,
                         float period) {
    addCall(owner, key, thunk, {}, delay, period);
}

void World::scheduleCall(Component& owner, const InvokeKey& key, std::function<void()> call, float delay,
                         float period) {
    addCall(owner, key, nullptr, std::move(call), delay, period);
}

namespace {
bool dueBefore(double dueA, std::uint64_t orderA, double dueB, std::uint64_t orderB) {
    return dueA != dueB ? dueA < dueB : orderA < orderB;
}
}  // namespace

void World::queueCall(const DueCall& entry) {
    // A repeating call nearly always goes back in at the end: only the rest search.
    if (dueQueue_.size() == dueHead_ ||
        !dueBefore(entry.due, entry.order, dueQueue_.back().due, dueQueue_.back().order))
        dueQueue_.push_back(entry);
    else
        insertCall(entry);
}

void World::insertCall(const DueCall& entry) {
    const auto before = [](const DueCall& a, const DueCall& b) { return dueBefore(a.due, a.order, b.due, b.order); };
    const auto at =
        std::upper_bound(dueQueue_.begin() + static_cast<std::ptrdiff_t>(dueHead_), dueQueue_.end(), entry, before);
    dueQueue_.insert(at, entry);
}

void World::addCall(Component& owner, const InvokeKey& key, Component::CallThunk thunk, std::function<void()> call,
                    float delay, float period) {
    std::uint32_t slot;
    if (!freeCallSlots_.empty()) {
        slot = freeCallSlots_.back();
        freeCallSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(calls_.size());
        calls_.emplace_back();
        callables_.emplace_back();
    }
    calls_[slot] = TimedCall{&owner, key, thunk, period, false, true};
    callables_[slot] = std::move(call);
    ++owner.pendingCalls_;
    queueCall(DueCall{clock_.time() + delay, nextCallOrder_++, slot});
}

void World::orphanCallsOfFinalized() {
    if (!finalizedCallOwners_) return;
    finalizedCallOwners_ = false;
    // One sweep for all the components finalized in this round, while their memory is still there.
    for (TimedCall& call : calls_)
        if (call.inUse && call.owner && call.owner->finalized_) {
            call.owner->pendingCalls_ = 0;
            call.owner = nullptr;
            call.cancelled = true;
        }
}

void World::releaseCall(std::uint32_t slot) {
    TimedCall& call = calls_[slot];
    if (call.owner) --call.owner->pendingCalls_;
    call = TimedCall{};
    callables_[slot] = nullptr;
    freeCallSlots_.push_back(slot);
}

void World::cancelCalls(const Component& owner, const InvokeKey* key) {
    if (owner.pendingCalls_ == 0) return;
    for (auto& call : calls_)
        if (call.inUse && call.owner == &owner && (!key || call.key == *key)) call.cancelled = true;
}

bool World::hasCall(const Component& owner, const InvokeKey* key) const {
    if (owner.pendingCalls_ == 0 || !owner.alive()) return false;
    return std::any_of(calls_.begin(), calls_.end(), [&](const TimedCall& call) {
        return call.inUse && !call.cancelled && call.owner == &owner && (!key || call.key == *key);
    });
}

void World::prefetchCall(const DueCall* due, std::size_t count, std::size_t index) const {
    // As for routines: a frame of many due calls waits on memory, the call's slot and then its owner.
    constexpr std::size_t fetchSlotAhead = 8;
    constexpr std::size_t fetchOwnerAhead = 4;
    if (index + fetchSlotAhead < count) __builtin_prefetch(&calls_[due[index + fetchSlotAhead].slot]);
    if (index + fetchOwnerAhead < count)
        if (const Component* owner = calls_[due[index + fetchOwnerAhead].slot].owner) {
            __builtin_prefetch(owner);
            __builtin_prefetch(reinterpret_cast<const char*>(owner) + 64);
        }
}

void World::runTimedCalls() {
    updateRoutineClock();
    const double now = clock_.time();
    if (dueHead_ == dueQueue_.size() || now + 1e-9 < dueQueue_[dueHead_].due) return;  // nothing is due
    // Take every call due now off the queue first: calls scheduled by a call run from the next frame on.
    dueNow_.clear();
    if (dueHead_ == 0 && now + 1e-9 >= dueQueue_.back().due) {
        dueNow_.swap(dueQueue_);  // all of them (calls every frame): no copying
    } else {
        while (dueHead_ < dueQueue_.size() && now + 1e-9 >= dueQueue_[dueHead_].due)
            dueNow_.push_back(dueQueue_[dueHead_++]);
    }
    if (dueHead_ == dueQueue_.size()) {
        dueQueue_.clear();
        dueHead_ = 0;
    } else if (dueHead_ > 64 && dueHead_ * 2 > dueQueue_.size()) {
        dueQueue_.erase(dueQueue_.begin(), dueQueue_.begin() + static_cast<std::ptrdiff_t>(dueHead_));
        dueHead_ = 0;
    }
    // The queue is in (due, order): calls all due at one time (every frame's) are in order already.
    const auto byOrder = [](const DueCall& a, const DueCall& b) { return a.order < b.order; };
    if (dueNow_.front().due != dueNow_.back().due && !std::is_sorted(dueNow_.begin(), dueNow_.end(), byOrder))
        std::sort(dueNow_.begin(), dueNow_.end(), byOrder);
    // Nothing a call does reaches this frame's list (what it schedules goes to the queue): kept at hand.
    const DueCall* const due = dueNow_.data();
    const std::size_t dueCount = dueNow_.size();
    for (std::size_t i = 0; i < dueCount; ++i) {
        prefetchCall(due, dueCount, i);
        const DueCall entry = due[i];
        TimedCall& call = calls_[entry.slot];
        if (call.cancelled || !call.owner || !call.owner->alive()) {
            releaseCall(entry.slot);
            continue;
        }
        const bool once = call.period < 0.0f;
        if (once) {
            call.cancelled = true;  // running its last time: no longer invoking
        } else {
            double due = entry.due + call.period;
            if (due < now) due = now + call.period;  // after a long frame it goes on from now
            queueCall(DueCall{due, entry.order, entry.slot});
        }
        // The call may schedule more and move the list: what it needs is read before it runs.
        Component& owner = *call.owner;
        if (call.thunk) {
            const InvokeKey key = call.key;
            call.thunk(owner, key);
        } else {
            std::function<void()> running = std::move(callables_[entry.slot]);
            running();
            if (!once && calls_[entry.slot].inUse) callables_[entry.slot] = std::move(running);
        }
        if (once) releaseCall(entry.slot);
    }
}

// --- per-frame hooks ---------------------------------------------------------------------------

void World::runStarts() {
    updateRoutineClock();
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        c->start();
    }
    pendingStart_.clear();
}

void World::runFixedUpdates() { runHook(Component::FrameHook::FixedUpdate); }

void World::runUpdates() {
    updateRoutineClock();
    runHook(Component::FrameHook::Update);
}

void World::runLateUpdates() { runHook(Component::FrameHook::LateUpdate); }

void World::runHook(Component::FrameHook hook) {
    HookList& hookList = hooks_[static_cast<std::size_t>(hook)];
    auto& list = hookList.components;
    const unsigned char bit = Component::hookBit(hook);
    // Index loop up to the count at the start: components that go live meanwhile wait for the next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The hooks of a crowded scene wait on memory: each component is fetched a few turns ahead.
        constexpr std::size_t fetchAhead = 4;
        if (i + fetchAhead < list.size())
            if (const Component* next = list[i + fetchAhead]) __builtin_prefetch(next);
        Component* c = list[i];
        if (!c || !c->started_) continue;
        if (hook == Component::FrameHook::Update)
            c->update();
        else if (hook == Component::FrameHook::LateUpdate)
            c->lateUpdate();
        else
            c->fixedUpdate();
        // The base hook ran: the component has nothing to do in it, now or later.
        if (i < list.size() && list[i] == c && (c->skippedHooks_ & bit)) {
            list[i] = nullptr;
            hookList.hasHoles = true;
        }
    }
    compactLive();
}

void World::compactLive() {
    for (std::size_t h = 0; h < hooks_.size(); ++h) {
        HookList& hookList = hooks_[h];
        if (!hookList.hasHoles) continue;
        auto& list = hookList.components;
        std::size_t out = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[i]->hookIndex_[h] = out;
            list[out++] = list[i];
        }
        list.resize(out);
        hookList.hasHoles = false;
    }
}

// --- destruction -------------------------------------------------------------------------------

void World::destroy(GameObject& object) { queueDestroy(object); }

void World::destroy(GameObject& object, float delay) {
    if (delay <= 0.0f) return queueDestroy(object);
    delayedDestroys_.push_back({Ref<GameObject>(&object), clock_.time() + delay});
}

void World::destroy(Component& component) {
    if (component.destroyQueued_ || !component.alive()) return;
    component.destroyQueued_ = true;
    component.stopAllRoutines();
    unlist(component);  // absent at once: no more frame hooks, onDisable and onDestroy at frame end
    component.markDead();
    componentDestroyQueue_.push_back(&component);
}

void World::queueDestroy(GameObject& object) {
    if (object.destroyQueued_ || !object.alive()) return;
    object.destroyQueued_ = true;
    // It reads as absent at once; its routines and frame hooks stop now, onDisable and onDestroy
    // run at the end of the frame.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            c->stopAllRoutines();
            unlist(*c);
        }
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    object.markDeadRecursive();
    destroyQueue_.push_back(&object);
}

bool World::finalizeComponent(Component& c) {
    if (c.finalized_) return false;
    c.finalized_ = true;
    if (c.routineListed_) {
        RoutineOwner& entry = routineOwners_[c.routineIndex_];
        entry.owner = nullptr;                              // it is about to be freed
        routineWakes_[c.routineIndex_] = {-never, -never};  // the next pass drops it
        c.routineListed_ = false;
        RoutineList released = std::move(entry.routines);
        released.clear();
    }
    if (c.pendingCalls_ > 0) finalizedCallOwners_ = true;
    if (c.live_) goDormant(c);
    if (c.awoken_) c.onDestroy();
    return true;
}

bool World::finalizeTree(GameObject& object) {
    // Index loops: the hooks may add children or components to the dying tree.
    bool finalizedAny = false;
    for (std::size_t i = 0; i < object.children_.size(); ++i) finalizedAny |= finalizeTree(*object.children_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        finalizedAny |= finalizeComponent(*object.components_[i]);
    return finalizedAny;
}

void World::flushDestroyed() {
    const double now = clock_.time();
    for (auto& d : delayedDestroys_)
        if (d.object && now + 1e-9 >= d.due) queueDestroy(*d.object);
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

    // Hooks run here may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : components) finalizeComponent(*c);
        orphanCallsOfFinalized();
        // One sweep of each object's list, not one per component: an object losing many
        // components at once would otherwise be quadratic in their number.
        std::vector<GameObject*> owners;
        owners.reserve(components.size());
        for (Component* c : components) owners.push_back(&c->gameObject());
        std::sort(owners.begin(), owners.end());
        owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
        for (GameObject* o : owners)
            std::erase_if(o->components_, [](const auto& owned) { return owned->destroyQueued_ && owned->finalized_; });

        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Only the topmost of a queued subtree is released: its descendants go with it.
        std::vector<GameObject*> topmost;
        for (GameObject* o : queue) {
            bool underQueued = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyQueued_) underQueued = true;
            if (!underQueued) topmost.push_back(o);
        }
        // What a hook attaches to the tree after its walk passed is finalized by another walk.
        for (GameObject* o : topmost)
            while (finalizeTree(*o)) continue;
        orphanCallsOfFinalized();
        releaseAll(topmost);
    }
    compactLive();
}

void World::releaseAll(std::vector<GameObject*> released) {
    // One sweep per list that holds any of them: erasing them one at a time is quadratic in the
    // size of a large scene. Nothing is freed before every list has been swept.
    std::sort(released.begin(), released.end());
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    for (GameObject* o : released) lists.push_back(o->parent_ ? &o->parent_->children_ : &roots_);
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());

    std::vector<std::unique_ptr<GameObject>> graveyard;
    for (auto* list : lists) {
        std::size_t kept = 0;
        for (auto& owned : *list) {
            if (std::binary_search(released.begin(), released.end(), owned.get())) {
                graveyard.push_back(std::move(owned));
            } else {
                if (&(*list)[kept] != &owned) (*list)[kept] = std::move(owned);
                ++kept;
            }
        }
        list->resize(kept);
    }
}

void World::clearForSceneChange() {
    for (auto& root : roots_)
        if (!root->survivesLoads_) queueDestroy(*root);
    flushDestroyed();
}

void World::clear() {
    for (auto& root : roots_) queueDestroy(*root);
    flushDestroyed();
    for (auto& call : calls_)
        if (call.owner) call.owner->pendingCalls_ = 0;
    calls_.clear();
    callables_.clear();
    freeCallSlots_.clear();
    dueQueue_.clear();
    dueHead_ = 0;
    for (const RoutineOwner& entry : routineOwners_)
        if (entry.owner) entry.owner->routineListed_ = false;
    routineOwners_.clear();
    routineWakes_.clear();
    pendingStart_.clear();
}

// --- lookups -----------------------------------------------------------------------------------

GameObject* World::findByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& r : roots_) {
        if (!r->alive() || r->name() != rootName) continue;
        if (GameObject* found = rest.empty() ? r.get() : r->find(rest)) return found;
    }
    return nullptr;
}

namespace {
GameObject* findActiveByName(const GameObject& o, std::string_view name) {
    if (!o.alive() || !o.activeSelf()) return nullptr;
    if (o.name() == name) return const_cast<GameObject*>(&o);
    for (const auto& c : o.children())
        if (GameObject* f = findActiveByName(*c, name)) return f;
    return nullptr;
}
void collectTagged(const GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
    if (!o.alive() || !o.activeSelf()) return;
    if (o.tag() == tag) out.push_back(const_cast<GameObject*>(&o));
    for (const auto& c : o.children()) collectTagged(*c, tag, out);
}
std::size_t countTree(const GameObject& o) {
    std::size_t n = 1;
    for (const auto& c : o.children()) n += countTree(*c);
    return n;
}
}  // namespace

GameObject* World::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = findByPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (const auto& r : roots_)
        if (GameObject* f = findActiveByName(*r, nameOrPath)) return f;
    return nullptr;
}

namespace {
constexpr std::string_view untagged = "Untagged";

// Shown as far as tag lookups go: alive, and neither it nor anything above it switched off.
bool findableByTag(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->alive() || !o->activeSelf()) return false;
    return true;
}
}  // namespace

void World::tagJoined(GameObject& object) {
    if (object.tag() == untagged) return;
    TaggedObjects& tagged = tagged_[object.tag()];
    tagged.members.emplace_back(&object);
    tagged.orderValid = false;
}

void World::tagLeft(const GameObject& object, std::string_view tag) {
    const auto it = tagged_.find(tag);
    if (it == tagged_.end()) return;
    std::erase_if(it->second.members, [&object](const Ref<GameObject>& o) { return !o || o.get() == &object; });
    it->second.orderValid = false;
}

const std::vector<Ref<GameObject>>& World::inWorldOrder(TaggedObjects& tagged) const {
    if (tagged.orderValid && tagged.orderVersion == hierarchyVersion_) return tagged.inWorldOrder;
    // The destroyed never come back: they leave the list here.
    std::erase_if(tagged.members, [](const Ref<GameObject>& o) { return !o; });
    std::vector<std::pair<std::vector<std::size_t>, GameObject*>> placed;
    placed.reserve(tagged.members.size());
    for (const Ref<GameObject>& o : tagged.members) placed.emplace_back(placeInHierarchy(*this, *o), o.get());
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    tagged.inWorldOrder.clear();
    for (const auto& [place, o] : placed) tagged.inWorldOrder.emplace_back(o);
    tagged.orderValid = true;
    tagged.orderVersion = hierarchyVersion_;
    return tagged.inWorldOrder;
}

GameObject* World::findWithTag(std::string_view tag) const {
    if (tag == untagged) {
        auto all = findAllWithTag(tag);
        return all.empty() ? nullptr : all.front();
    }
    const auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    for (const Ref<GameObject>& o : inWorldOrder(it->second))
        if (GameObject* found = o.get(); found && findableByTag(*found)) return found;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (tag == untagged) {
        for (const auto& r : roots_) collectTagged(*r, tag, out);
        return out;
    }
    const auto it = tagged_.find(tag);
    if (it == tagged_.end()) return out;
    for (const Ref<GameObject>& o : inWorldOrder(it->second))
        if (GameObject* found = o.get(); found && findableByTag(*found)) out.push_back(found);
    return out;
}

std::size_t World::objectCount() const {
    std::size_t n = 0;
    for (const auto& r : roots_) n += countTree(*r);
    return n;
}

}  // namespace aegis
