/*
 * Collects mouse reports between frames and turns them into one frame's position, movement and
 * button edges in beginFrame. Button reports also move the pointer.
 */
#include "engine/input/mouse.h"

namespace aegis {

void Mouse::moveTo(glm::vec2 position) {
    fedPosition_ = position;
    present_ = true;
}

void Mouse::buttonDown(MouseButton button, glm::vec2 position) {
    moveTo(position);
    buttons_[static_cast<std::size_t>(button)].fedDown = true;
}

void Mouse::buttonUp(MouseButton button, glm::vec2 position) {
    moveTo(position);
    buttons_[static_cast<std::size_t>(button)].fedUp = true;
}

void Mouse::beginFrame() {
    // Taken before position_ is overwritten: from (10, 10) to (14, 9) gives (4, -1).
    delta_ = fedPosition_ - position_;
    position_ = fedPosition_;
    for (auto& b : buttons_) {
        b.pressed = b.released = false;
        // Leaving early keeps fedUp set, which is what releases the button next frame.
        if (b.fedDown && !b.held) {
            b.held = b.pressed = true;
            b.fedDown = false;
            // A click between two frames: down in this one, up in the next.
            continue;
        }
        b.fedDown = false;
        if (b.fedUp && b.held) {
            b.held = false;
            b.released = true;
        }
        b.fedUp = false;
    }
}

}  // namespace aegis
