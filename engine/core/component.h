#pragma once
// Components: the behaviour attached to objects. The world calls the lifecycle hooks in this order:
// awake (once, when the object first becomes active in the hierarchy), onEnable (each time the
// component becomes enabled and active), start (once, before its first update), update, lateUpdate,
// onDisable (each time it stops being enabled and active), onDestroy (once).
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/routine.h"

namespace aegis {

class GameObject;
class World;
class Engine;
class Collider;  // physics: the other party of a contact
struct Collision;

// A timed call is keyed by the member function it calls, so cancelling one is type-checked.
struct InvokeKey {
    std::type_index type = typeid(void);
    std::array<unsigned char, 16> bytes{};
    friend bool operator==(const InvokeKey&, const InvokeKey&) = default;

    template <class T>
    static InvokeKey of(void (T::*method)()) {
        static_assert(sizeof(method) <= 16, "member function pointers larger than expected");
        InvokeKey key;
        key.type = typeid(T);
        std::memcpy(key.bytes.data(), &method, sizeof(method));
        return key;
    }
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    World& world() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the only state in which it runs.
    bool isActiveAndEnabled() const { return live_; }

    // Routines. Hiding the object or destroying the component stops them; disabling it does not.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    std::size_t runningRoutineCount() const;

    // Timed calls of a member function after `delay` seconds of game time, once or repeatedly.
    template <class T>
    void invoke(void (T::*method)(), float delay) {
        scheduleCall(InvokeKey::of(method), &callMember<T>, delay, -1.0f);
    }
    template <class T>
    void invokeRepeating(void (T::*method)(), float delay, float period) {
        scheduleCall(InvokeKey::of(method), &callMember<T>, delay, period > 0.0f ? period : 0.0f);
    }
    template <class T>
    void cancelInvoke(void (T::*method)()) {
        const InvokeKey key = InvokeKey::of(method);
        cancelCalls(&key);
    }
    void cancelInvoke() { cancelCalls(nullptr); }
    template <class T>
    bool isInvoking(void (T::*method)()) const {
        const InvokeKey key = InvokeKey::of(method);
        return hasCall(&key);
    }

    // Lifecycle hooks. The per-frame ones left as they are here note it, so the world stops calling
    // them on this component: a frame costs only the components that have work in them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() { skippedHooks_ |= hookBit(FrameHook::Update); }
    virtual void lateUpdate() { skippedHooks_ |= hookBit(FrameHook::LateUpdate); }
    virtual void fixedUpdate() { skippedHooks_ |= hookBit(FrameHook::FixedUpdate); }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Contacts, delivered during the fixed step to the components of both objects.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}

    // A timed call runs through a plain function that calls the member function its key holds.
    using CallThunk = void (*)(Component&, const InvokeKey&);
    // The per-frame hooks, each run from its own list.
    enum class FrameHook : unsigned char { Update, LateUpdate, FixedUpdate };
    static constexpr std::size_t frameHookCount = 3;

private:
    friend class World;
    friend class GameObject;
    template <class T>
    static void callMember(Component& self, const InvokeKey& key) {
        void (T::*method)();
        std::memcpy(&method, key.bytes.data(), sizeof(method));
        (static_cast<T&>(self).*method)();
    }
    static constexpr unsigned char hookBit(FrameHook hook) {
        return static_cast<unsigned char>(1u << static_cast<unsigned>(hook));
    }
    void scheduleCall(const InvokeKey& key, CallThunk thunk, float delay, float period);
    void cancelCalls(const InvokeKey* key);
    bool hasCall(const InvokeKey* key) const;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled and active: its hooks run
    bool destroyQueued_ = false;
    bool finalized_ = false;          // its release hooks have run
    unsigned char skippedHooks_ = 0;  // the frame hooks it does not override, as found by calling them
    std::array<std::size_t, frameHookCount> hookIndex_{};  // its slot in each of the world's hook lists
    std::size_t pendingCalls_ = 0;                         // timed calls of its own the world still holds

    // Its routines are kept by the world, in its list of routine owners, so a frame resuming them
    // reads that list and the routines' frames, not the components.
    bool routineListed_ = false;    // the world holds a place for its routines
    std::size_t routineIndex_ = 0;  // that place in the world's list of routine owners
};

}  // namespace aegis
