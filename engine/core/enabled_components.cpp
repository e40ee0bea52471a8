/*
 * Keeps members in joining order in members_, with slots_ mapping each one to its index, and
 * derives the world order from them on demand. Leaving only punches a null hole, and the next
 * rebuild or joining-order read closes the holes. Both reads return fresh vectors filtered by
 * alive(), so a caller can loop over the result while components join or leave. The reads are
 * const but update the mutable caches.
 */
#include "engine/core/enabled_components.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/hierarchy_place.h"
#include "engine/core/world.h"

namespace aegis {
namespace {

// Where a walk of the world meets the component: its object's place, then its index on its object.
std::vector<std::size_t> placeInWorld(const World& world, const Component& component) {
    const GameObject& owner = component.gameObject();
    std::vector<std::size_t> place = placeInHierarchy(world, owner);
    const auto& components = owner.components();
    const auto at = std::find_if(components.begin(), components.end(),
                                 [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    // The component's index comes last, so it decides the order between components of the same
    // object.
    place.push_back(static_cast<std::size_t>(at - components.begin()));
    return place;
}

std::vector<Component*> living(const std::vector<Component*>& members) {
    std::vector<Component*> out;
    out.reserve(members.size());
    for (Component* c : members)
        if (c->alive()) out.push_back(c);
    return out;
}

}  // namespace

void EnabledComponentList::add(Component& component) {
    if (slots_.contains(&component)) return;
    slots_.emplace(&component, members_.size());
    members_.push_back(&component);
    worldOrderValid_ = false;
}

void EnabledComponentList::remove(const Component& component) {
    const auto slot = slots_.find(&component);
    if (slot == slots_.end()) return;
    // Erasing the element here would shift the later members and make their slots wrong.
    members_[slot->second] = nullptr;
    slots_.erase(slot);
    hasHoles_ = true;
    worldOrderValid_ = false;
}

bool EnabledComponentList::contains(const Component& component) const { return slots_.contains(&component); }

void EnabledComponentList::compact() const {
    if (!hasHoles_) return;
    std::erase(members_, nullptr);
    // Members after a hole have moved: in A, null, C the slot of C goes from 2 to 1.
    for (std::size_t i = 0; i < members_.size(); ++i) slots_[members_[i]] = i;
    hasHoles_ = false;
}

std::vector<Component*> EnabledComponentList::inEnableOrder() const {
    compact();
    return living(members_);
}

std::vector<Component*> EnabledComponentList::inWorldOrder() const {
    if (!worldOrderValid_ || worldOrderVersion_ != world_.hierarchyVersion()) {
        // Must come before the loop below, which dereferences every member.
        compact();
        std::vector<std::pair<std::vector<std::size_t>, Component*>> placed;
        placed.reserve(members_.size());
        for (Component* c : members_) placed.emplace_back(placeInWorld(world_, *c), c);
        std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        worldOrder_.clear();
        for (const auto& [place, c] : placed) worldOrder_.push_back(c);
        worldOrderValid_ = true;
        worldOrderVersion_ = world_.hierarchyVersion();
    }
    // Filtered on each read, since a component can be destroyed without the cached order being
    // marked stale.
    return living(worldOrder_);
}

}  // namespace aegis
