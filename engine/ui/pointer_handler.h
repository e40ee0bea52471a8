#pragma once
// Components that react to presses on the user interface implement PointerHandler. The event system
// sends each event to the nearest handler at or above the pressed element that takes that kind of
// event (handlesPointer); the kinds it does not take go on to its ancestors. Only running handlers
// (enabled, object shown) receive events, with one exception: a handler that stops running mid-press
// (or stops taking presses) gets the up of that press at once, and hears no more of it.
#include <glm/glm.hpp>

namespace aegis {

class GameObject;

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };

struct PointerEvent {
    int fingerId = 0;                     // the touch's finger, or Mouse::pointerId
    glm::vec2 position{0.0f};             // screen pixels, origin bottom-left
    glm::vec2 delta{0.0f};                // movement since the pointer's last event
    glm::vec2 pressPosition{0.0f};        // where the press began
    GameObject* pressedObject = nullptr;  // the object that took the press, if any
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Whether it takes this kind of event; the kinds it does not take bubble past it.
    virtual bool handlesPointer(PointerEventKind) const { return true; }
    // Whether it takes presses now; a press it holds ends when this turns false.
    virtual bool takesPresses() const { return true; }

    virtual void onPointerDown(const PointerEvent&) {}
    // To the handler that took the down, wherever the pointer is lifted.
    virtual void onPointerUp(const PointerEvent&) {}
    // The pointer went up over the same handler that took the down.
    virtual void onPointerClick(const PointerEvent&) {}
    // Once the pointer has moved past the drag threshold; then every move, then the end after the up.
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace aegis
