#include "engine/platform/window/mouse_router.h"

#include "engine/core/engine.h"
#include "engine/input/touch_input.h"
#include "engine/platform/window/look_input.h"

namespace aegis {

MouseRouter::MouseRouter(Engine& engine, std::function<void(bool)> onCapture)
    : engine_(engine), onCapture_(std::move(onCapture)) {}

void MouseRouter::updateCapture() {
    if (onCapture_) onCapture_(captured());
}

void MouseRouter::setMouseLook(bool on, glm::vec2 at) {
    if (on && leftIsTouch_) liftLeftTouch(at);
    mouseLook_ = on;
    if (!on)
        if (auto* look = engine_.service<LookInput>()) {
            look->setButton(LookButton::Fire, InputSource::Mouse, false);
            look->setButton(LookButton::Zoom, InputSource::Mouse, false);
        }
    updateCapture();
}

void MouseRouter::focusLost() {
    rightLook_ = false;
    updateCapture();
}

void MouseRouter::liftLeftTouch(glm::vec2 at) {
    leftIsTouch_ = false;
    if (auto* touches = engine_.service<TouchInput>()) touches->fingerUp(0, at);
    if (auto* mouse = engine_.service<Mouse>()) mouse->buttonUp(MouseButton::Left, at);
}

void MouseRouter::motion(glm::vec2 relative, glm::vec2 at) {
    if (captured()) {
        if (auto* look = engine_.service<LookInput>()) look->addLookDelta(relative);
        if (mouseLook_) return;  // the pointer is hidden and held: it points at nothing
    }
    if (auto* mouse = engine_.service<Mouse>()) mouse->moveTo(at);
    if (leftIsTouch_)
        if (auto* touches = engine_.service<TouchInput>()) touches->fingerMove(0, at);
}

void MouseRouter::button(MouseButton which, bool down, glm::vec2 at) {
    auto* look = engine_.service<LookInput>();
    if (mouseLook_ && which != MouseButton::Middle) {
        if (look) look->setButton(which == MouseButton::Left ? LookButton::Fire : LookButton::Zoom, InputSource::Mouse, down);
        return;
    }
    auto* mouse = engine_.service<Mouse>();
    if (which == MouseButton::Left) {
        if (down) {
            leftIsTouch_ = true;
            if (auto* touches = engine_.service<TouchInput>()) touches->fingerDown(0, at);
            if (mouse) mouse->buttonDown(MouseButton::Left, at);
        } else if (leftIsTouch_) {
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
