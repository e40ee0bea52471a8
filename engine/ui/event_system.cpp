/*
 * Turns touches, the left mouse button and presses made through pressAt() into down, up, click and
 * drag calls on components. down() picks the handlers of a press once, and later moves and the
 * release go to those, wherever the pointer is by then. process() routes touches, then the mouse,
 * and only then ends presses that are no longer held or whose handler stopped. presses_ has one
 * entry per pointer id, and an ending press is taken out before its handlers are called.
 */
#include "engine/ui/event_system.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/mouse.h"
#include "engine/input/screen.h"
#include "engine/input/touch_input.h"

namespace aegis {
namespace {

// The nearest running handler of `kind` at or above the element.
Component* findHandler(GameObject* element, PointerEventKind kind) {
    // Each kind is searched for separately, so a press can go to one component and its drag to
    // another further up. Within one object the first matching component wins.
    for (GameObject* o = element; o; o = o->parent())
        for (const auto& owned : o->components()) {
            Component* c = owned.get();
            if (!c->alive() || !c->isActiveAndEnabled()) continue;
            const auto* handler = dynamic_cast<const PointerHandler*>(c);
            if (handler && handler->handlesPointer(kind)) return c;
        }
    return nullptr;
}

void deliver(const Ref<Component>& to, PointerEventKind kind, const PointerEvent& event) {
    // Checked again at each delivery, because a handler chosen in down() may have been disabled or
    // destroyed since.
    Component* c = to.get();
    if (!c || !c->isActiveAndEnabled()) return;
    auto* handler = dynamic_cast<PointerHandler*>(c);
    if (!handler) return;
    switch (kind) {
    case PointerEventKind::Down: handler->onPointerDown(event); break;
    case PointerEventKind::Up: handler->onPointerUp(event); break;
    case PointerEventKind::Click: handler->onPointerClick(event); break;
    case PointerEventKind::BeginDrag: handler->onBeginDrag(event); break;
    case PointerEventKind::Drag: handler->onDrag(event); break;
    case PointerEventKind::EndDrag: handler->onEndDrag(event); break;
    }
}

// Whether the handler still runs and takes presses.
bool stillTakes(const Ref<Component>& handler) {
    const Component* c = handler.get();
    if (!c) return true;  // nothing took that kind of event: nothing to end
    if (!c->alive() || !c->isActiveAndEnabled()) return false;
    const auto* pointer = dynamic_cast<const PointerHandler*>(c);
    // A component that is no PointerHandler cannot be asked, so it does not end the press.
    return !pointer || pointer->takesPresses();
}

// The up of a press whose handler went away: sent whether or not the handler still runs.
void deliverRelease(const Ref<Component>& to, const PointerEvent& event) {
    Component* c = to.get();
    // Being disabled is no obstacle here, so a handler switched off in mid-press can still let go
    // of its pressed state.
    if (!c || !c->alive()) return;
    if (auto* handler = dynamic_cast<PointerHandler*>(c)) handler->onPointerUp(event);
}

}  // namespace

glm::vec2 EventSystem::screenSize() const {
    const Screen* screen = engine_.service<Screen>();
    // Without a Screen service, the size of a default-constructed Screen is used.
    return screen ? screen->size() : Screen().size();
}

UiHit EventSystem::raycast(glm::vec2 screenPoint) const {
    return raycastUi(engine_.world(), screenSize(), screenPoint, pressKinds_);
}

void EventSystem::process() {
    if (const TouchInput* input = engine_.service<TouchInput>()) {
        // A copy: handlers may report new input while the frame's touches are routed.
        const std::vector<Touch> touches(input->touches().begin(), input->touches().end());
        for (const Touch& t : touches) {
            switch (t.phase) {
            case TouchPhase::Began:
                up(t.fingerId, t.position, false);  // a press whose end was never reported
                down(t.fingerId, t.position);
                break;
            case TouchPhase::Moved: move(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: up(t.fingerId, t.position, true); break;
            case TouchPhase::Canceled: up(t.fingerId, t.position, false); break;
            }
        }
    }
    // Routing comes before the two checks below, so a release reported this frame can still click;
    // endLostPresses() would end the same press without one.
    routeMouse();
    endLostPresses();
    endStoppedPresses();
}

void EventSystem::pressAt(int pointerId, glm::vec2 screenPoint) {
    // Ends an older press of this id without a click. Otherwise down() would overwrite its entry
    // and the old handler would not hear an up.
    up(pointerId, screenPoint, false);
    // This mark is what endLostPresses() accepts as holding the press, as no touch or mouse stands
    // behind it. That works for ids at or below devicePointerBase other than Mouse::pointerId.
    devicePresses_[pointerId] = true;
    down(pointerId, screenPoint);
}

void EventSystem::releasePointer(int pointerId) {
    devicePresses_.erase(pointerId);
    const auto it = presses_.find(pointerId);
    // Lifts at the last known position and may click. The position is passed by value, since up()
    // erases the entry it is read from.
    if (it != presses_.end()) up(pointerId, it->second.position, true);
}

void EventSystem::endStoppedPresses() {
    // Ids are collected first, because ending a press erases from the container being walked.
    std::vector<int> stopped;
    for (const auto& [id, press] : presses_) {
        // The down handler decides; the click handler is asked only when nothing took the down.
        const Ref<Component>& taker = press.downHandler ? press.downHandler : press.clickHandler;
        if (!stillTakes(taker)) stopped.push_back(id);
    }
    for (int id : stopped) {
        const auto it = presses_.find(id);
        Press press = it->second;
        presses_.erase(it);
        devicePresses_.erase(id);
        // The press is cut short, so no click is tried and the delta is zero; only the up and, for
        // a drag, its end are sent.
        const PointerEvent event = eventOf(id, press, glm::vec2(0.0f));
        deliverRelease(press.downHandler, event);
        if (press.dragging) deliver(press.dragHandler, PointerEventKind::EndDrag, event);
    }
}

void EventSystem::routeMouse() {
    const Mouse* mouse = engine_.service<Mouse>();
    if (!routesMouse_ || !mouse || !mouse->present()) return;
    const int id = Mouse::pointerId;
    const glm::vec2 at = mouse->position();
    // Press and release are tested separately, so a tap that begins and ends within one frame gets
    // its down here and its up below.
    if (mouse->wasPressed(MouseButton::Left)) {
        up(id, at, false);
        down(id, at);
    } else if (mouse->isHeld(MouseButton::Left) && mouse->deltaPosition() != glm::vec2(0.0f)) {
        move(id, at);
    }
    if (mouse->wasReleased(MouseButton::Left)) up(id, at, true);
}

void EventSystem::endLostPresses() {
    const TouchInput* input = engine_.service<TouchInput>();
    const Mouse* mouse = engine_.service<Mouse>();
    std::vector<int> lost;
    for (const auto& [id, press] : presses_) {
        // The id tells which source must still hold the press: the left button for the mouse, a
        // mark from pressAt() for ids at or below devicePointerBase, a current touch for the rest.
        // Turning routesMouse_ off therefore ends a mouse press.
        const bool held = id == Mouse::pointerId    ? routesMouse_ && mouse && mouse->isHeld(MouseButton::Left)
                          : id <= devicePointerBase ? devicePresses_.count(id) != 0
                                                    : input && input->findTouch(id) != nullptr;
        if (!held) lost.push_back(id);
    }
    // No release was seen for these, so they end where they last were, without a click.
    for (int id : lost) up(id, presses_[id].position, false);
}

PointerEvent EventSystem::eventOf(int fingerId, const Press& press, glm::vec2 delta) const {
    return PointerEvent{fingerId, press.position, delta, press.pressPosition, press.pressedObject.get()};
}

void EventSystem::down(int fingerId, glm::vec2 position) {
    Press press;
    press.pressPosition = press.position = position;
    const UiHit hit = raycast(position);
    // A press that hits nothing, or something not interactable, is stored all the same but without
    // handlers, so its moves and release reach nobody.
    if (hit.object && hit.interactable) {
        press.downHandler = findHandler(hit.object, PointerEventKind::Down);
        press.clickHandler = findHandler(hit.object, PointerEventKind::Click);
        press.dragHandler = findHandler(hit.object, PointerEventKind::Drag);
        const Component* taker = press.downHandler ? press.downHandler.get() : press.clickHandler.get();
        // Names the object whose component took the press, not the one hit: pressing a label
        // inside a button gives the button.
        if (taker) press.pressedObject = &taker->gameObject();
    }
    // Stored before delivery, so a down handler that asks for pressedObject() already finds this
    // press.
    const Press& stored = presses_[fingerId] = press;
    deliver(stored.downHandler, PointerEventKind::Down, eventOf(fingerId, stored, glm::vec2(0.0f)));
}

void EventSystem::move(int fingerId, glm::vec2 position) {
    const auto it = presses_.find(fingerId);
    if (it == presses_.end()) return;
    Press& press = it->second;
    const glm::vec2 delta = position - press.position;
    press.position = position;
    // Distance is measured from the press point, not the last position, so slow movement adds up.
    // With a threshold of 10 and a press at x = 100, moves to 104 and 108 do nothing; 112 starts
    // the drag with a delta of 4, sending BeginDrag and then Drag.
    if (!press.dragging && press.dragHandler && glm::distance(position, press.pressPosition) >= dragThreshold_) {
        press.dragging = true;
        // Dragging something else (the look area under a button) is not a tap of the button.
        if (!(press.dragHandler == press.clickHandler)) press.clickable = false;
        deliver(press.dragHandler, PointerEventKind::BeginDrag, eventOf(fingerId, press, delta));
    }
    if (press.dragging) deliver(press.dragHandler, PointerEventKind::Drag, eventOf(fingerId, press, delta));
}

void EventSystem::up(int fingerId, glm::vec2 position, bool mayClick) {
    const auto it = presses_.find(fingerId);
    if (it == presses_.end()) return;
    // Copied and erased before any handler runs, so handlers see the press as over and may begin a
    // new one under the same id.
    Press press = it->second;
    presses_.erase(it);
    const glm::vec2 delta = position - press.position;
    press.position = position;
    const PointerEvent event = eventOf(fingerId, press, delta);
    deliverRelease(press.downHandler, event);  // the handler that took the down hears its end, running or not
    if (mayClick && press.clickable && press.clickHandler) {
        // Looks again at the release point and needs the same click handler as at the press, so
        // going down on one button and lifting over another clicks neither. The up handler has
        // already run, so what it changed in the interface counts.
        const UiHit hit = raycast(position);
        if (hit.object && hit.interactable &&
            findHandler(hit.object, PointerEventKind::Click) == press.clickHandler.get())
            deliver(press.clickHandler, PointerEventKind::Click, event);
    }
    // The end of a drag comes last, after the up and any click.
    if (press.dragging) deliver(press.dragHandler, PointerEventKind::EndDrag, event);
}

bool EventSystem::isPointerOverWidget(int fingerId) const {
    glm::vec2 position;
    if (fingerId == Mouse::pointerId) {
        const Mouse* mouse = engine_.service<Mouse>();
        if (!mouse || !mouse->present()) return false;
        position = mouse->position();
    } else {
        const TouchInput* input = engine_.service<TouchInput>();
        const Touch* touch = input ? input->findTouch(fingerId) : nullptr;
        if (!touch) return false;
        position = touch->position;
    }
    // Unlike down(), this does not ask whether the hit is interactable, so a widget that would
    // refuse the press still counts.
    return raycast(position).object != nullptr;
}

// Null for an id with no press, and also for a press that no down or click handler took, even if
// it can drag.
GameObject* EventSystem::pressedObject(int fingerId) const {
    const auto it = presses_.find(fingerId);
    return it == presses_.end() ? nullptr : it->second.pressedObject.get();
}

}  // namespace aegis
