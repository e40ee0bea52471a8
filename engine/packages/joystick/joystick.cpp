/*
 * Turns one held pointer into a stick reading. A press claims the pointer, and from then on drag
 * events and the per-frame update both feed its screen position to follow, which stores the
 * limited offset that axes reads and the knob displays. Release clears the claim and the offset
 * together.
 */
#include "engine/packages/joystick/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/mouse.h"
#include "engine/input/touch_input.h"
#include "engine/ui/ui_layout.h"

namespace aegis {
namespace {

// Where the pointer is this frame; none once it is no longer down.
std::optional<glm::vec2> pointerPosition(const Engine& engine, int fingerId) {
    // The mouse shares the finger id space under its own reserved id, so it is told apart before
    // touches are searched.
    if (fingerId == Mouse::pointerId) {
        const Mouse* mouse = engine.service<Mouse>();
        if (mouse && mouse->isHeld(MouseButton::Left)) return mouse->position();
        return std::nullopt;
    }
    const TouchInput* touches = engine.service<TouchInput>();
    const Touch* touch = touches ? touches->findTouch(fingerId) : nullptr;
    if (!touch) return std::nullopt;
    return touch->position;
}

}  // namespace

glm::vec2 Joystick::axes() const {
    const float length = glm::length(offset_);
    // Guards both divisions below; the negated test also catches a NaN radius.
    if (!(radius > 0.0f) || length <= 0.0f) return glm::vec2(0.0f);
    // Capping the zone at 0.99 keeps the divisor 1 - zone above zero.
    const float zone = std::clamp(deadZone, 0.0f, 0.99f);
    const float reach = std::min(length / radius, 1.0f);
    if (reach <= zone) return glm::vec2(0.0f);
    // With radius 50 and dead zone 0.1, an offset of 30 gives reach 0.6 and a reading of 0.5 /
    // 0.9, about 0.56.
    const glm::vec2 reading = offset_ / length * ((reach - zone) / (1.0f - zone));
    return glm::clamp(reading, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Joystick::awake() {
    if (!knob)
        for (const auto& child : gameObject().children())
            if (auto* rect = child->getComponent<RectTransform>()) {
                knob = rect;
                break;
            }
    // Offsets are added to this resting position, so it is taken before the knob first moves.
    if (knob) knobRest_ = knob->anchoredPosition;
}

void Joystick::onPointerDown(const PointerEvent& event) {
    if (finger_) return;
    finger_ = event.fingerId;
    follow(event.position);
}

void Joystick::onDrag(const PointerEvent& event) {
    if (finger_ == event.fingerId) follow(event.position);
}

void Joystick::onPointerUp(const PointerEvent& event) {
    if (finger_ == event.fingerId) release();
}

void Joystick::update() {
    if (!finger_) return;
    // Without a position this frame the knob stays put; letting go is left to onPointerUp and
    // onDisable.
    if (const auto at = pointerPosition(engine(), *finger_)) follow(*at);
}

void Joystick::onDisable() { release(); }

void Joystick::follow(glm::vec2 screenPoint) {
    const auto placement = placementOf(gameObject(), screenSizeFor(gameObject()));
    if (!placement) return;
    const auto local = placement->toLocal(screenPoint);
    if (!local) return;
    glm::vec2 offset = *local - placement->rect.center();
    const float limit = radius > 0.0f ? radius : 0.0f;
    // With a limit of 50, (60, 80) has length 100 and becomes (30, 40). A zero length never
    // exceeds the limit, so it is never divided by.
    if (const float length = glm::length(offset); length > limit) offset *= limit / length;
    offset_ = offset;
    placeKnob();
}

void Joystick::release() {
    finger_.reset();
    offset_ = glm::vec2(0.0f);
    placeKnob();
}

void Joystick::placeKnob() {
    if (RectTransform* k = knob.get()) k->anchoredPosition = knobRest_ + offset_;
}

}  // namespace aegis
