#pragma once
// The world: every object of the loaded scenes, and the machinery that runs their components:
// activation, the lifecycle hooks, routines, timed calls and deferred destruction.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/inline_list.h"

namespace aegis {

class Engine;

// Something that builds a fresh object tree on demand (a prefab asset).
class Prefab {
public:
    virtual ~Prefab() = default;
    virtual const std::string& name() const = 0;
    // A new detached tree, or null (the reason logged) when it cannot be built.
    virtual std::unique_ptr<GameObject> build() const = 0;
};

class World {
public:
    explicit World(Clock& clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Clock& clock() const { return clock_; }
    Engine* engine() const { return engine_; }
    void setEngine(Engine* engine) { engine_ = engine; }

    // Objects.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Adds a detached tree under `parent` (or as a root), activating it as a scene load or an
    // instantiation does.
    GameObject& adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr, bool worldPositionStays = false);
    GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr, bool worldPositionStays = false);
    // A copy of an object and everything below it; references inside the copy point into the copy.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr, bool worldPositionStays = false);
    using Cloner = std::function<std::unique_ptr<GameObject>(const GameObject&)>;
    void setCloner(Cloner cloner) { cloner_ = std::move(cloner); }

    // Destruction is deferred to the end of the frame; the target reads as absent at once.
    void destroy(GameObject& object);
    void destroy(Component& component);
    void destroy(GameObject& object, float delay);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // "/Root/Child": inactive objects included.
    GameObject* findByPath(std::string_view path) const;
    // The first active object with that name anywhere, or a path when it contains '/'.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& r : roots_)
            if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& r : roots_)
            for (T* t : r->getComponentsInChildren<T>(includeInactive)) found.push_back(t);
        return found;
    }
    std::size_t objectCount() const;
    // Goes up each time an object moves to another parent (or to the roots), so a kept order of
    // objects knows when to be worked out again.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // What the routines of this world count their waits on, refreshed by each phase of the frame.
    const RoutineClock& routineClock() const { return routineClock_; }

    // The frame's phases, in the order the engine runs them.
    void runFixedUpdates();
    void runStarts();
    void runUpdates();
    void runTimedCalls();
    void runRoutines();
    void runLateUpdates();
    void flushDestroyed();

    // Removes every root except those marked to survive loads, at once.
    void clearForSceneChange();
    // Removes everything, survivors too.
    void clear();

    // A timed call of `owner`: `thunk` calls the member function `key` holds; the second form runs any
    // callable under that key.
    void scheduleCall(Component& owner, const InvokeKey& key, Component::CallThunk thunk, float delay, float period);
    void scheduleCall(Component& owner, const InvokeKey& key, std::function<void()> call, float delay, float period);
    void cancelCalls(const Component& owner, const InvokeKey* key);
    bool hasCall(const Component& owner, const InvokeKey* key) const;

private:
    // Objects, components and the scene manager tell the world as they change state; nothing else may.
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    void objectActivated(GameObject& object);
    void objectDeactivated(GameObject& object);
    void componentAttached(Component& component);
    void componentEnabledChanged(Component& component);
    // Routines: started, stopped and counted for their component, which holds only its place here.
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(Component& owner);
    std::size_t runningRoutineCount(const Component& owner) const;
    void attachRoot(std::unique_ptr<GameObject> object);
    // The objects of each tag, kept as they join, leave or change tag, so tag lookups need no walk.
    void tagJoined(GameObject& object);
    void tagLeft(const GameObject& object, std::string_view tag);
    std::unique_ptr<GameObject> detach(GameObject& object);

    void activateTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void goLive(Component& component);
    void goDormant(Component& component);
    // Takes it off the list of running components, without hooks.
    void unlist(Component& component);
    void queueDestroy(GameObject& object);
    // Run the release hooks of what has not had them yet; true if there was any.
    bool finalizeTree(GameObject& object);
    bool finalizeComponent(Component& component);
    // Frees these objects (none below another), taking them out of their parents' lists or the roots.
    void releaseAll(std::vector<GameObject*> released);
    void compactLive();
    void runHook(Component::FrameHook hook);
    void addCall(Component& owner, const InvokeKey& key, Component::CallThunk thunk, std::function<void()> call,
                 float delay, float period);
    void releaseCall(std::uint32_t slot);
    void updateRoutineClock();
    // Moves the owner at `from` (and its wake) to the place `to` of the pass compacting the list.
    void keepRoutineOwner(std::size_t from, std::size_t to);
    // Starts fetching the frame of the first routine of the owner at `index`, if it is due.
    void prefetchRoutineFrame(std::size_t index, double now, double real) const;
    // The same for the slots and owners of the timed calls due now, a few places after `index`.
    struct DueCall;
    void prefetchCall(const DueCall* due, std::size_t count, std::size_t index) const;
    // Timed calls whose owner has been finalized lose it before its memory goes.
    void orphanCallsOfFinalized();

    Clock& clock_;
    Engine* engine_ = nullptr;
    Cloner cloner_;
    // Counts every change of a local transform of the world's objects (GameObject::refreshWorld);
    // declared before the objects, which count into it until the last of them goes.
    std::uint64_t transformEpoch_ = 1;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // The objects of one tag as they joined, and the same in the order a walk of the world meets
    // them, worked out again only after one joins or leaves or an object moves in the hierarchy:
    // a lookup of a tag several objects carry reads the order instead of walking the scene.
    struct TaggedObjects {
        std::vector<Ref<GameObject>> members;
        std::vector<Ref<GameObject>> inWorldOrder;
        bool orderValid = false;
        std::uint64_t orderVersion = 0;
    };
    const std::vector<Ref<GameObject>>& inWorldOrder(TaggedObjects& tagged) const;
    mutable std::map<std::string, TaggedObjects, std::less<>> tagged_;  // "Untagged" is not kept

    // Per frame hook, the enabled-and-active components that override it, in the order they went
    // live; nulls are compacted away.
    struct HookList {
        std::vector<Component*> components;
        bool hasHoles = false;
    };
    std::array<HookList, Component::frameHookCount> hooks_;
    std::vector<Ref<Component>> pendingStart_;
    // The components with routines, in the order they resume (the order they took a place with
    // their first routine), each with its routines in the order they were started, so a frame reads
    // this list from start to end and touches only the frames of the routines that are due.
    struct RoutineSlot {
        Routine routine;
        RoutineWait wait;  // its current wait, so a frame checks it without touching the routine
        bool cancelled = false;
        bool finished = false;
    };
    using RoutineList = InlineList<RoutineSlot, 1>;
    struct RoutineOwner {
        Component* owner = nullptr;  // null when released; compacted as routines run
        bool resuming = false;       // its routines are running: stopping them is deferred
        RoutineList routines;        // by index only: a running routine may start more and move the list
    };
    std::vector<RoutineOwner> routineOwners_;
    // Beside each owner, place for place, the earliest game and real time one of its routines may
    // resume at (minus infinity: every frame): a frame where few are due reads little else.
    struct RoutineWake {
        double game;
        double real;
        // Brought forward to when a routine on `wait` may resume, if that is sooner.
        void include(const RoutineWait& wait);
    };
    std::vector<RoutineWake> routineWakes_;
    // Takes the cancelled and finished routines off a list, the others keeping their order, and
    // then releases them: what their frames do as they go may start routines and move the list.
    static void releaseEnded(RoutineList& routines);

    struct TimedCall {
        Component* owner = nullptr;  // cleared when the owner is finalized, before it is freed
        InvokeKey key;
        Component::CallThunk thunk = nullptr;  // or, when null, the callable in `callables_`
        float period = -1.0f;                  // below 0: once
        bool cancelled = false;
        bool inUse = false;
    };
    // One queue of due times over the calls' slots, sorted on (due, order) from `dueHead_` on;
    // calls due in the same frame run in the order they were first scheduled (`order`). Repeating
    // calls mostly go back in at the end, so putting one back is usually an append.
    struct DueCall {
        double due;
        std::uint64_t order;
        std::uint32_t slot;
    };
    std::vector<TimedCall> calls_;
    // Beside the calls, slot for slot, the callables of those without a thunk: a frame running
    // member functions never reads them.
    std::vector<std::function<void()>> callables_;
    std::vector<std::uint32_t> freeCallSlots_;
    void queueCall(const DueCall& entry);
    void insertCall(const DueCall& entry);  // the slow part of queueCall: a call due before the last
    std::vector<DueCall> dueQueue_;
    std::size_t dueHead_ = 0;
    std::vector<DueCall> dueNow_;       // reused each frame
    bool finalizedCallOwners_ = false;  // a component with timed calls was finalized this frame
    std::uint64_t nextCallOrder_ = 0;

    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    RoutineClock routineClock_;
    std::uint64_t hierarchyVersion_ = 0;
};

}  // namespace aegis
