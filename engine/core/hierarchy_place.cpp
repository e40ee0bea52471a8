/*
 * Describes an object's place as sibling indices, collected from the object upward and then
 * reversed, so comparing two places decides at the highest level first.
 */
#include "engine/core/hierarchy_place.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace aegis {
namespace {

std::size_t indexAmong(const std::vector<std::unique_ptr<GameObject>>& list, const GameObject& object) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &object) return i;
    // An unlisted object gets an index past every listed one.
    return list.size();
}

}  // namespace

std::vector<std::size_t> placeInHierarchy(const World& world, const GameObject& object) {
    std::vector<std::size_t> place;
    for (const GameObject* o = &object; o; o = o->parent())
        place.push_back(o->parent() ? indexAmong(o->parent()->children(), *o) : indexAmong(world.roots(), *o));
    // The third child of the second root was collected as 2, 1 and becomes 1, 2.
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace aegis
