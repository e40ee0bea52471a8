#pragma once
// An on/off switch: a tap flips it; its graphic (a check mark) is shown while it is on. Toggles that
// share a group are exclusive: turning one on turns the others off, and unless the group allows
// switching off, tapping the one that is on leaves it on. onValueChanged fires once per change.
#include "engine/core/object_ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace aegis {

class TypeRegistry;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
};

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;
    void awake() override;
    void lateUpdate() override;

private:
    friend void registerUiComponents(TypeRegistry& registry);
    void showGraphic();

    bool isOn_ = true;
};

}  // namespace aegis
