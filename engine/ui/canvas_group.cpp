/*
 * Combines the groups from the root down to an object: alphas multiply, and a flag stays false
 * once one group clears it. withGroup() adds a single group, withGroupsOf() the enabled groups of
 * one object, and groupStateOf() applies that to the whole parent chain.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"

namespace aegis {

float CanvasGroup::clampAlpha(float alpha) {
    // std::clamp would hand NaN back, since both its comparisons are false.
    if (std::isnan(alpha)) return 0.0f;
    return std::clamp(alpha, 0.0f, 1.0f);
}

GroupState withGroup(GroupState above, const CanvasGroup& group) {
    // A group at 0.5 under another at 0.5 leaves 0.25.
    above.alpha *= group.alpha();
    above.interactable = above.interactable && group.interactable;
    above.blocksRaycasts = above.blocksRaycasts && group.blocksRaycasts;
    return above;
}

GroupState withGroupsOf(GroupState above, const GameObject& object) {
    for (const auto& owned : object.components()) {
        const Component* c = owned.get();
        if (!c->enabled() || !c->alive()) continue;  // before the cast: most components are no group
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c)) above = withGroup(above, *group);
    }
    return above;
}

GroupState groupStateOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    GroupState state;
    // The chain was collected from the object upward, so it is read backwards to start at the
    // root.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = withGroupsOf(state, **it);
    return state;
}

}  // namespace aegis
