#pragma once
// Routes the fingers and the mouse's left button to the user interface at the start of every frame.
// A press goes to the topmost element that takes presses under it (see raycastUi) and from there to
// the nearest handler at or above it for each kind of event (see PointerHandler). Under a group that
// is not interactable the press is taken and nothing reacts: what lies below gets nothing either.
// Each finger is routed on its own. The order for one press: down; past the drag threshold begin-drag
// and a drag for every move; then up, click (when lifted over the handler that took the down, and no
// other handler took the drag), end-drag. A canceled touch gets up and end-drag but no click.
// A press whose handler stops running (its element hidden, the handler disabled) or stops taking
// presses (made not interactable) is ended there: the handler gets its up, wherever it is, so a held
// control lets go when it goes away, and the pointer holds nothing when it comes back.
#include <map>

#include <glm/glm.hpp>

#include "engine/core/object_ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_raycaster.h"

namespace aegis {

class Component;
class Engine;

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    // One frame of routing; run at the input stage, after the frame's touches are known.
    void process();

    // Whether the finger (or Mouse::pointerId) is over an element that takes presses this frame.
    bool isPointerOverWidget(int fingerId) const;
    UiHit raycast(glm::vec2 screenPoint) const;
    // Presses of devices other than the fingers and the mouse (keys and gamepad buttons bound to
    // widgets): a press at a screen point routed like a finger's, held until released. Their ids
    // are devicePointerBase and below, clear of the fingers and the mouse.
    static constexpr int devicePointerBase = -100;
    void pressAt(int pointerId, glm::vec2 screenPoint);
    void releasePointer(int pointerId);

    // Ends the presses whose handler stopped running or taking presses (see above); run by process()
    // and again after the frame's late update, so a control hidden by game code lets go that frame.
    void endStoppedPresses();

    // The object that took this finger's press, while it is held.
    GameObject* pressedObject(int fingerId) const;

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }
    // A window that also reports the left button as a finger turns this off, or each press would
    // arrive twice.
    bool routesMouse() const { return routesMouse_; }
    void setRoutesMouse(bool routes) { routesMouse_ = routes; }

private:
    struct Press {
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
        Ref<GameObject> pressedObject;
        Ref<Component> downHandler, clickHandler, dragHandler;
        bool dragging = false;
        bool clickable = true;
    };

    void down(int fingerId, glm::vec2 position);
    void move(int fingerId, glm::vec2 position);
    void up(int fingerId, glm::vec2 position, bool mayClick);
    void routeMouse();
    void endLostPresses();
    PointerEvent eventOf(int fingerId, const Press& press, glm::vec2 delta) const;
    glm::vec2 screenSize() const;

    Engine& engine_;
    std::map<int, Press> presses_;
    std::map<int, bool> devicePresses_;  // device pointers held down now
    mutable PressKinds pressKinds_;      // learnt by the tests, kept for the next
    float dragThreshold_ = 10.0f;
    bool routesMouse_ = true;
};

}  // namespace aegis
