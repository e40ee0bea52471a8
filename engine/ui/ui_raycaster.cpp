#include "engine/ui/ui_raycaster.h"

#include <algorithm>
#include <typeinfo>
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

// An element as a press test sees it: the groups over it, its own included, and whether it has a
// running graphic that takes presses.
struct PressView {
    GroupState groups;
    bool target = false;
};

PressView viewOf(const GameObject& element, GroupState above, PressKinds& kinds) {
    PressView view{above, false};
    for (const auto& owned : element.components()) {
        const Component& c = *owned;
        if (!c.alive()) continue;
        const PressKinds::Kind kind = kinds.of(c);
        if (kind.group && c.enabled()) view.groups = withGroup(view.groups, static_cast<const CanvasGroup&>(c));
        if (kind.graphic && c.isActiveAndEnabled() && static_cast<const Graphic&>(c).raycastTarget) view.target = true;
    }
    return view;
}

// The topmost element at the point in the subtree of `element` (seen as `view`, letting presses
// in): the draw order walked backwards, later children before earlier ones and each before the
// element itself, so the first found is the one on top. Placements are worked out only where the
// walk needs them: for an element that takes presses or has children to look into.
UiHit topmostIn(GameObject& element, const Placement& placement, const PressView& view, glm::vec2 point,
                PressKinds& kinds) {
    const auto& children = element.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& child = **it;
        if (!child.activeSelf()) continue;
        const PressView childView = viewOf(child, view.groups, kinds);
        if (!groupsLetPressesIn(childView.groups)) continue;
        if (!childView.target && child.children().empty()) continue;
        const UiHit hit = topmostIn(child, placeChild(placement, child), childView, point, kinds);
        if (hit.object) return hit;
    }
    if (view.target && placement.contains(point)) return {&element, view.groups.interactable};
    return {};
}

}  // namespace

void forEachElementInDrawOrder(const World& world, glm::vec2 screenSize, const ElementVisitor& visit) {
    for (Canvas* canvas : rootCanvasesInDrawOrder(world))
        visitTree(canvas->gameObject(), placeCanvas(*canvas, screenSize), groupsAboveCanvas(*canvas), visit);
}

PressKinds::Kind PressKinds::of(const Component& component) {
    const std::type_info* type = &typeid(component);
    for (const auto& [known, kind] : known_)
        if (known == type) return kind;
    const Kind kind{dynamic_cast<const CanvasGroup*>(&component) != nullptr,
                    dynamic_cast<const Graphic*>(&component) != nullptr};
    known_.emplace_back(type, kind);
    return kind;
}

UiHit raycastUi(const World& world, glm::vec2 screenSize, glm::vec2 point) {
    PressKinds kinds;
    return raycastUi(world, screenSize, point, kinds);
}

UiHit raycastUi(const World& world, glm::vec2 screenSize, glm::vec2 point, PressKinds& kinds) {
    const std::vector<Canvas*> canvases = rootCanvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        const PressView view = viewOf(canvas.gameObject(), groupsAboveCanvas(canvas), kinds);
        if (!groupsLetPressesIn(view.groups)) continue;
        const UiHit hit = topmostIn(canvas.gameObject(), placeCanvas(canvas, screenSize), view, point, kinds);
        if (hit.object) return hit;
    }
    return {};
}

UiHit raycastUiByFullWalk(const World& world, glm::vec2 screenSize, glm::vec2 point) {
    UiHit hit;
    forEachElementInDrawOrder(
        world, screenSize, [&](GameObject& element, const Placement& placement, const GroupState& groups) {
            if (!groups.blocksRaycasts || groups.alpha <= 0.0f) return;
            const auto graphics = element.getComponents<Graphic>();
            const bool target = std::any_of(graphics.begin(), graphics.end(), [](const Graphic* g) {
                return g->isActiveAndEnabled() && g->raycastTarget;
            });
            // Later elements are drawn over earlier ones: the last that holds the point is on top.
            if (target && placement.contains(point)) hit = {&element, groups.interactable};
        });
    return hit;
}

}  // namespace aegis
