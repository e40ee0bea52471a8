#pragma once
// The mouse of a desktop: where it points and which buttons are held, pressed or released this
// frame. Reported between frames like the fingers and the keys; the game only reads it.
#include <array>

#include <glm/glm.hpp>

namespace aegis {

enum class MouseButton { Left, Right, Middle };

class Mouse {
public:
    // The pointer id under which the user interface routes the left button (fingers are 0 and up).
    static constexpr int pointerId = -1;

    // Feeding, between frames. Positions are screen pixels, origin bottom-left, y up.
    void moveTo(glm::vec2 position);
    void buttonDown(MouseButton button, glm::vec2 position);
    void buttonUp(MouseButton button, glm::vec2 position);
    // Called by the engine at the start of every frame.
    void beginFrame();

    // Whether a mouse has reported anything at all (phones have none).
    bool present() const { return present_; }
    glm::vec2 position() const { return position_; }
    glm::vec2 deltaPosition() const { return delta_; }
    bool isHeld(MouseButton button) const { return state(button).held; }
    bool wasPressed(MouseButton button) const { return state(button).pressed; }    // went down this frame
    bool wasReleased(MouseButton button) const { return state(button).released; }  // went up this frame

private:
    struct ButtonState {
        bool held = false, pressed = false, released = false;
        bool fedDown = false, fedUp = false;
    };
    const ButtonState& state(MouseButton b) const { return buttons_[static_cast<std::size_t>(b)]; }

    bool present_ = false;
    glm::vec2 position_{0.0f}, fedPosition_{0.0f}, delta_{0.0f};
    std::array<ButtonState, 3> buttons_{};
};

}  // namespace aegis
