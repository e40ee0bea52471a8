#pragma once
// The user interface in draw order, and what takes a press at a screen point. Canvases are drawn by
// sort order (equal orders in the order of the scene), and within a canvas each element before its
// children and earlier siblings before later ones: what comes later is drawn on top.
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_layout.h"

namespace aegis {

class Component;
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

// What each kind of component is to a press test, found by one cast per kind: kept by what tests
// every frame (the event system), so that a test casts nothing once the interface's kinds are known.
class PressKinds {
public:
    struct Kind {
        bool group = false;    // a CanvasGroup
        bool graphic = false;  // a Graphic
    };
    Kind of(const Component& component);

private:
    // A kind may stand twice (its type known by two names across libraries); that costs one cast more.
    std::vector<std::pair<const std::type_info*, Kind>> known_;
};
UiHit raycastUi(const World& world, glm::vec2 screenSize, glm::vec2 point, PressKinds& kinds);
// The same answer in its plainest form, from a visit of every shown element in draw order (the last
// that takes presses at the point): what raycastUi is checked and measured against. Far slower.
UiHit raycastUiByFullWalk(const World& world, glm::vec2 screenSize, glm::vec2 point);

}  // namespace aegis
