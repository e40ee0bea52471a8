#pragma once
// The user interface in draw order, and what takes a press at a screen point. Canvases are drawn by
// sort order (equal orders in the order of the scene), and within a canvas each element before its
// children and earlier siblings before later ones: what comes later is drawn on top.
#include <functional>

#include <glm/glm.hpp>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_layout.h"

namespace aegis {

class GameObject;
class World;

// Called for every shown element of every running canvas (the canvas objects included), in draw order.
using ElementVisitor = std::function<void(GameObject& element, const Placement& placement, const GroupState& groups)>;
void forEachElementInDrawOrder(const World& world, glm::vec2 screenSize, const ElementVisitor& visit);

struct UiHit {
    GameObject* object = nullptr;  // the topmost element that takes presses there; null for none
    bool interactable = false;     // whether the groups above it let it react
};

// Takes presses: a running graphic with raycastTarget set, whose rectangle holds the point, under
// groups that block raycasts and are not fully transparent. It finds what a walk of the whole draw
// order would, looking only where a press could still land.
UiHit raycastUi(const World& world, glm::vec2 screenSize, glm::vec2 point);
// The same answer in its plainest form, from a visit of every shown element in draw order (the last
// that takes presses at the point): what raycastUi is checked and measured against. Far slower.
UiHit raycastUiByFullWalk(const World& world, glm::vec2 screenSize, glm::vec2 point);

}  // namespace aegis
