#include "engine/ui/ui_raycaster.h"

#include <algorithm>
#include <vector>

#include "engine/core/enabled_components.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace aegis {
namespace {

void visitTree(GameObject& element, const Placement& placement, GroupState groups, const ElementVisitor& visit) {
    groups = withGroupsOf(groups, element);
    visit(element, placement, groups);
    for (const auto& child : element.children())
        if (child->activeSelf()) visitTree(*child, placeChild(placement, *child), groups, visit);
}

}  // namespace

void forEachElementInDrawOrder(const World& world, glm::vec2 screenSize, const ElementVisitor& visit) {
    // Equal sort orders draw in the world's order.
    std::vector<Canvas*> canvases = enabledInWorldOrder<Canvas>(world);
    std::erase_if(canvases, [](const Canvas* canvas) { return rootCanvasOf(canvas->gameObject()) != canvas; });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* canvas : canvases) {
        const GameObject* above = canvas->gameObject().parent();
        visitTree(canvas->gameObject(), placeCanvas(*canvas, screenSize), above ? groupStateOf(*above) : GroupState{},
                  visit);
    }
}

UiHit raycastUi(const World& world, glm::vec2 screenSize, glm::vec2 point) {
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
