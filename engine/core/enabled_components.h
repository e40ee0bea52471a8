#pragma once
// The components of one kind that are enabled and active, kept for the services that use them
// (the renderer's cameras, lights and meshes, the interface's canvases, the ears of the audio).
// Each component joins in its onEnable and leaves in its onDisable (`enlist` / `delist`), so a
// frame reads a list instead of walking the world. A component destroyed this frame reads as gone
// at once, although it leaves the list only when its onDisable runs at the end of the frame.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"

namespace aegis {

class EnabledComponentList {
public:
    explicit EnabledComponentList(const World& world) : world_(world) {}

    // Joining twice changes nothing; leaving when not there changes nothing.
    void add(Component& component);
    void remove(const Component& component);
    bool contains(const Component& component) const;

    // In the order they joined, the last enabled last.
    std::vector<Component*> inEnableOrder() const;
    // In the world's order, as a walk of the world meets them: roots as they stand, each object
    // before the objects below it, an object's components in the order they were added. Worked out
    // again only after one joins or leaves or an object moves in the hierarchy.
    std::vector<Component*> inWorldOrder() const;

private:
    void compact() const;

    const World& world_;
    // Nulls where members left, squeezed out on the next read.
    mutable std::vector<Component*> members_;
    mutable std::unordered_map<const Component*, std::size_t> slots_;
    mutable bool hasHoles_ = false;
    mutable std::vector<Component*> worldOrder_;
    mutable bool worldOrderValid_ = false;
    mutable std::uint64_t worldOrderVersion_ = 0;
};

template <class T>
class EnabledComponents : public EnabledComponentList {
public:
    explicit EnabledComponents(Engine& engine) : EnabledComponentList(engine.world()) {}

    std::vector<T*> inEnableOrder() const { return typed(EnabledComponentList::inEnableOrder()); }
    std::vector<T*> inWorldOrder() const { return typed(EnabledComponentList::inWorldOrder()); }

private:
    static std::vector<T*> typed(const std::vector<Component*>& members) {
        std::vector<T*> out;
        out.reserve(members.size());
        for (Component* c : members) out.push_back(static_cast<T*>(c));
        return out;
    }
};

// The list of T of this engine, made the first time a T joins or a service asks.
template <class T>
EnabledComponents<T>& enabledComponents(Engine& engine) {
    if (auto* list = engine.service<EnabledComponents<T>>()) return *list;
    return engine.install(std::make_unique<EnabledComponents<T>>(engine));
}

// What a service reads: the enabled T of the world, empty before any has joined.
template <class T>
std::vector<T*> enabledInEnableOrder(const World& world) {
    const Engine* engine = world.engine();
    const auto* list = engine ? engine->service<EnabledComponents<T>>() : nullptr;
    return list ? list->inEnableOrder() : std::vector<T*>{};
}
template <class T>
std::vector<T*> enabledInWorldOrder(const World& world) {
    const Engine* engine = world.engine();
    const auto* list = engine ? engine->service<EnabledComponents<T>>() : nullptr;
    return list ? list->inWorldOrder() : std::vector<T*>{};
}

// Called from a component's onEnable and onDisable.
template <class T>
void enlist(T& component) {
    if (Engine* engine = component.world().engine()) enabledComponents<T>(*engine).add(component);
}
template <class T>
void delist(const T& component) {
    if (Engine* engine = component.world().engine())
        if (auto* list = engine->service<EnabledComponents<T>>()) list->remove(component);
}

}  // namespace aegis
