/*
 * Turns pointer positions and calls from code into a value within the limits, and moves the fill
 * and handle to match. Both routes end in setValue, which stores through setValueWithoutNotify and
 * then fires the event if the value changed. Presses are tracked by Selectable, so a drag counts
 * only for a finger whose press began here.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace aegis {

// The limits are sorted first because std::clamp needs low <= high; a slider with minValue 10 and
// maxValue 0 thus still works. NaN is replaced before the clamp, which would not catch it.
float Slider::normalise(float value, float fallback) const {
    if (std::isnan(value)) value = fallback;
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::setValue(float value) {
    // Compares values as read, not as passed in: at 10 in a range of 0 to 10, setting 15 stores 10
    // again and fires nothing.
    const float before = this->value();
    setValueWithoutNotify(value);
    if (this->value() != before) onValueChanged.invoke(*this, "onValueChanged", this->value());
}

void Slider::setValueWithoutNotify(float value) {
    // The current value is the fallback, so setting NaN changes nothing.
    value_ = normalise(value, this->value());
    placeFillAndHandle();
}

float Slider::normalizedValue() const { return math::inverseLerp(minValue, maxValue, value()); }

bool Slider::handlesPointer(PointerEventKind kind) const { return kind != PointerEventKind::Click; }

void Slider::onPointerDown(const PointerEvent& event) {
    if (beginPress(event.fingerId)) setFromPointer(event.position);
}

void Slider::onPointerUp(const PointerEvent& event) { endPress(event.fingerId); }

void Slider::onDrag(const PointerEvent& event) {
    // Interactability is checked again because it can be lost while the finger is still down.
    if (isPressedBy(event.fingerId) && isInteractable()) setFromPointer(event.position);
}

void Slider::awake() {
    // Settles the loaded value within the limits without firing the event.
    value_ = value();
    onValueChanged.reportBadCalls(*this, "onValueChanged");
}

void Slider::lateUpdate() {
    Selectable::lateUpdate();
    // Repeated here because the limits and both references are public and can change without a
    // setter.
    placeFillAndHandle();
}

void Slider::setFromPointer(glm::vec2 screenPoint) {
    const GameObject* handleParent = handleRect ? handleRect->gameObject().parent() : nullptr;
    const GameObject& track = handleParent ? *handleParent : gameObject();
    const auto placement = placementOf(track, screenSizeFor(track));
    if (!placement || placement->rect.size().x <= 0.0f) return;
    const auto local = placement->toLocal(screenPoint);
    if (!local) return;
    // The rectangle's origin is its pivot, so its left edge is subtracted first. A track 200 wide
    // with a centred pivot starts at -100; a touch at local x 50 gives 150 / 200 = 0.75, or 7.5 in
    // a range of 0 to 10.
    const float t = math::clamp01((local->x - placement->rect.min.x) / placement->rect.size().x);
    setValue(math::lerp(minValue, maxValue, t));
}

void Slider::placeFillAndHandle() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    // Equal anchors leave the handle's width to its sizeDelta.
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

}  // namespace aegis
