#pragma once
// The on-screen movement stick: a ring (the element this component is on) with a knob child. The
// finger that presses the ring holds the stick until it lifts: the knob follows it, kept within
// `radius` of the ring's centre, and the axes read where the knob is, -1..1 on each axis (right and
// up positive). Within the dead zone the stick reads 0; past it the reading grows from 0 to 1 at the
// rim, so it never jumps. Other fingers, on the ring or elsewhere, change nothing while it is held.
// Lifting the finger, or hiding or disabling the stick, lets it go back to the centre and to 0.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace aegis {

class Joystick : public Component, public PointerHandler {
public:
    // How far the knob travels from the ring's centre, in the ring's canvas units.
    float radius = 50.0f;
    // The fraction of the radius around the centre that reads as no input.
    float deadZone = 0.1f;
    // The knob, pinned at the ring's centre; the first child with a RectTransform when not set.
    Ref<RectTransform> knob;

    float horizontal() const { return axes().x; }
    float vertical() const { return axes().y; }
    glm::vec2 axes() const;
    bool isHeld() const { return finger_.has_value(); }

    bool handlesPointer(PointerEventKind kind) const override { return kind != PointerEventKind::Click; }
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

    void awake() override;
    // Follows the holding finger every frame, also while it moves less than the drag threshold.
    void update() override;
    void onDisable() override;

private:
    void follow(glm::vec2 screenPoint);
    void release();
    void placeKnob();

    std::optional<int> finger_;
    glm::vec2 offset_{0.0f};  // the knob from the ring's centre, canvas units, within the radius
    glm::vec2 knobRest_{0.0f};
};

}  // namespace aegis
