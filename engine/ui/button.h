#pragma once
// A push button. Its press-down and press-up events fire when a finger goes down on it and lifts
// again (held controls: walk, run, fire); onClick when the finger lifts over the button it went down
// on. A button that is not interactable takes presses and ignores them.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace aegis {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPressDown;
    UiEvent<> onPressUp;

    // Runs onClick as a tap would, when interactable.
    void click();

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;
    void awake() override;
};

}  // namespace aegis
