#include "engine/ui/ui_raycaster.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/enabled_components.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace aegis {
namespace {

// The running canvases at the root of a user interface, by sort order (equal orders in the world's order).
std::vector<Canvas*> rootCanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> canvases = enabledInWorldOrder<Canvas>(world);
    std::erase_if(canvases, [](const Canvas* canvas) { return rootCanvasOf(canvas->gameObject()) != canvas; });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

GroupState groupsAboveCanvas(const Canvas& canvas) {
    const GameObject* above = canvas.gameObject().parent();
    return above ? groupStateOf(*above) : GroupState{};
}

void visitTree(GameObject& element, const Placement& placement, GroupState groups, const ElementVisitor& visit) {
    groups = withGroupsOf(groups, element);
    visit(element, placement, groups);
    for (const auto& child : element.children())
        if (child->activeSelf()) visitTree(*child, placeChild(placement, *child), groups, visit);
}

// Nothing in or below an element under these groups takes a press: alpha and blocking only shrink
// down the tree.
bool groupsLetPressesIn(const GroupState& groups) { return groups.blocksRaycasts && groups.alpha > 0.0f; }

bool hasRaycastTarget(const GameObject& element) {
    for (const auto& owned : element.components()) {
        const Component* c = owned.get();
        if (!c->isActiveAndEnabled() || !c->alive()) continue;  // before the cast: most components are no graphic
        if (const auto* graphic = dynamic_cast<const Graphic*>(c); graphic && graphic->raycastTarget) return true;
    }
    return false;
}

// The topmost element at the point in the subtree of `element` (its own groups in `groups`, and
// letting presses in): the draw order walked backwards, later children before earlier ones and each
// before the element itself, so the first found is the one on top. Placements are worked out only
// where the walk needs them: for an element that takes presses or has children to look into.
UiHit topmostIn(GameObject& element, const Placement& placement, const GroupState& groups, bool isTarget,
                glm::vec2 point) {
    const auto& children = element.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& child = **it;
        if (!child.activeSelf()) continue;
        const GroupState childGroups = withGroupsOf(groups, child);
        if (!groupsLetPressesIn(childGroups)) continue;
        const bool childIsTarget = hasRaycastTarget(child);
        if (!childIsTarget && child.children().empty()) continue;
        const UiHit hit = topmostIn(child, placeChild(placement, child), childGroups, childIsTarget, point);
        if (hit.object) return hit;
    }
    if (isTarget && placement.contains(point)) return {&element, groups.interactable};
    return {};
}

}  // namespace

void forEachElementInDrawOrder(const World& world, glm::vec2 screenSize, const ElementVisitor& visit) {
    for (Canvas* canvas : rootCanvasesInDrawOrder(world))
        visitTree(canvas->gameObject(), placeCanvas(*canvas, screenSize), groupsAboveCanvas(*canvas), visit);
}

UiHit raycastUi(const World& world, glm::vec2 screenSize, glm::vec2 point) {
    const std::vector<Canvas*> canvases = rootCanvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        const GroupState groups = withGroupsOf(groupsAboveCanvas(canvas), canvas.gameObject());
        if (!groupsLetPressesIn(groups)) continue;
        const UiHit hit = topmostIn(canvas.gameObject(), placeCanvas(canvas, screenSize), groups,
                                    hasRaycastTarget(canvas.gameObject()), point);
        if (hit.object) return hit;
    }
    return {};
}

}  // namespace aegis
