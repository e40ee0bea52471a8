/*
 * Flips a flag on a click, keeps the graphic's visibility equal to it, and switches off the rest
 * of the group when turned on.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace aegis {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // The flag is set before the others are switched off, so their listeners, which run before
    // this toggle's own, already see it on. The nested calls pass false and so never reach the
    // group loop again.
    setIsOnWithoutNotify(on);
    if (on && group) {
        for (Toggle* other : world().findObjectsOfType<Toggle>())
            if (other != this && other->group == group) other->setIsOn(false);
    }
    onValueChanged.invoke(*this, "onValueChanged", on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

bool Toggle::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click;
}

void Toggle::onPointerDown(const PointerEvent& event) { beginPress(event.fingerId); }
void Toggle::onPointerUp(const PointerEvent& event) { endPress(event.fingerId); }

void Toggle::onPointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    // Limits taps only; setIsOn(false) from code can still leave the group with none on.
    if (isOn_ && group && !group->allowSwitchOff) return;
    setIsOn(!isOn_);
}

void Toggle::awake() {
    // Shows the loaded state without firing the event.
    showGraphic();
    onValueChanged.reportBadCalls(*this, "onValueChanged");
}

void Toggle::lateUpdate() {
    Selectable::lateUpdate();
    showGraphic();
}

void Toggle::showGraphic() {
    // Disables the component alone; its object stays active.
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace aegis
