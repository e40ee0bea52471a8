/*
 * Turns routed pointer events into the button's own events. The results of beginPress() and
 * endPress() decide by finger whether the down and up events fire, while a click depends on
 * isInteractable() alone, so a tap and a click() from code take the same path.
 */
#include "engine/ui/button.h"

namespace aegis {

void Button::click() {
    if (isInteractable()) onClick.invoke(*this, "onClick");
}

bool Button::handlesPointer(PointerEventKind kind) const {
    // Drags go on to what holds the button (a look area, a scrolling list).
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click;
}

void Button::onPointerDown(const PointerEvent& event) {
    if (beginPress(event.fingerId)) onPressDown.invoke(*this, "onPressDown");
}

void Button::onPointerUp(const PointerEvent& event) {
    if (endPress(event.fingerId)) onPressUp.invoke(*this, "onPressUp");
}

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::awake() {
    onClick.reportBadCalls(*this, "onClick");
    onPressDown.reportBadCalls(*this, "onPressDown");
    onPressUp.reportBadCalls(*this, "onPressUp");
}

}  // namespace aegis
