#pragma once
// A horizontal slider from minValue (left) to maxValue (right). Pressing or dragging on it sets the
// value under the finger, measured across the handle's parent (the slide area) or, without a handle,
// across the slider itself. onValueChanged fires once for every change of the value, from a finger or
// from code, and not when a set leaves the value as it was. The fill stretches from the left to the
// value and the handle sits at it.
#include "engine/core/object_ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace aegis {

class TypeRegistry;

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    // Within the range (and whole when wholeNumbers is set).
    float value() const { return normalise(value_, minValue); }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // Where the value lies in the range, 0..1.
    float normalizedValue() const;

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void awake() override;
    void lateUpdate() override;

private:
    friend void registerUiComponents(TypeRegistry& registry);
    // `value` brought into the range; `fallback` for a value that is not a number.
    float normalise(float value, float fallback) const;
    void setFromPointer(glm::vec2 screenPoint);
    void placeFillAndHandle();

    float value_ = 0.0f;
};

}  // namespace aegis
