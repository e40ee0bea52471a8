/*
 * Sends mouse events either to the LookInput, when the mouse turns the view, or to the Mouse
 * service and, for the left button, to TouchInput as finger 0. motion and button call refresh
 * first, which compares the mode with the one last recorded and tidies up after a change. Services
 * are looked up at each use and skipped when absent.
 */
#include "engine/platform/window/mouse_router.h"

#include "engine/core/engine.h"
#include "engine/input/touch_input.h"
#include "engine/platform/window/look_input.h"

namespace aegis {

MouseRouter::MouseRouter(Engine& engine, std::function<void(bool)> onCapture)
    : engine_(engine), onCapture_(std::move(onCapture)) {}

bool MouseRouter::lookable() const {
    const auto* look = engine_.service<LookInput>();
    return look && look->viewLookable();
}

// Reports the capture state even when it has not changed, so the callback must bear repeats.
void MouseRouter::updateCapture() {
    wasLooking_ = looking();
    wasCaptured_ = captured();
    if (onCapture_) onCapture_(wasCaptured_);
}

void MouseRouter::releaseLookButtons() {
    if (auto* look = engine_.service<LookInput>()) {
        look->setButton(LookButton::Fire, InputSource::Mouse, false);
        look->setButton(LookButton::Zoom, InputSource::Mouse, false);
    }
}

void MouseRouter::setMouseLook(bool on, glm::vec2 at) {
    mouseLook_ = on;
    refresh(at);  // captures or frees the pointer if this changes whether the mouse looks
}

void MouseRouter::refresh(glm::vec2 at) {
    const bool now = looking();
    if (now != wasLooking_) {
        // Looking takes the left button from the touch controls; resting lets go of what it held.
        if (now && leftIsTouch_) liftLeftTouch(at);
        if (!now) releaseLookButtons();
    }
    // Comes after the clean-up, so touches are lifted and buttons released before the pointer is
    // captured or freed.
    if (now != wasLooking_ || captured() != wasCaptured_) updateCapture();
}

void MouseRouter::focusLost() {
    // The button's release may go to another window, so its hold ends here.
    rightLook_ = false;
    updateCapture();
}

void MouseRouter::liftLeftTouch(glm::vec2 at) {
    leftIsTouch_ = false;
    if (auto* touches = engine_.service<TouchInput>()) touches->fingerUp(0, at);
    if (auto* mouse = engine_.service<Mouse>()) mouse->buttonUp(MouseButton::Left, at);
}

void MouseRouter::motion(glm::vec2 relative, glm::vec2 at) {
    refresh(at);
    // Captured without looking, motion feeds the look delta and still moves the pointer.
    if (captured()) {
        if (auto* look = engine_.service<LookInput>()) look->addLookDelta(relative);
        if (looking()) return;  // the pointer is hidden and held: it points at nothing
    }
    if (auto* mouse = engine_.service<Mouse>()) mouse->moveTo(at);
    if (leftIsTouch_)
        if (auto* touches = engine_.service<TouchInput>()) touches->fingerMove(0, at);
}

void MouseRouter::button(MouseButton which, bool down, glm::vec2 at) {
    auto* look = engine_.service<LookInput>();
    refresh(at);
    // The middle button has no look action and passes on to the Mouse service.
    if (looking() && which != MouseButton::Middle) {
        if (look)
            look->setButton(which == MouseButton::Left ? LookButton::Fire : LookButton::Zoom, InputSource::Mouse, down);
        return;
    }
    auto* mouse = engine_.service<Mouse>();
    if (which == MouseButton::Left) {
        if (down) {
            leftIsTouch_ = true;
            if (auto* touches = engine_.service<TouchInput>()) touches->fingerDown(0, at);
            if (mouse) mouse->buttonDown(MouseButton::Left, at);
        } else if (leftIsTouch_) {
            // A release whose press was Fire, or whose touch refresh already lifted, never gets
            // here, so finger 0 goes up only once.
            liftLeftTouch(at);
        }
        return;
    }
    if (which == MouseButton::Right) {
        rightLook_ = down;
        updateCapture();
    }
    if (mouse) down ? mouse->buttonDown(which, at) : mouse->buttonUp(which, at);
}

}  // namespace aegis
