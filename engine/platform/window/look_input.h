#pragma once
// What the player wants to do, whatever device says it: how to move, how far to turn the view and
// the game's named buttons. The window feeds it from the keyboard, the mouse and a gamepad between
// frames; at the start of each frame the feeding becomes that frame's input, which the game only reads.
#include <array>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace aegis {

class Engine;

enum class LookButton { Fire, Zoom, Jump, Crouch, Sprint, Reload, Grenade, Flashbang, Pause };
inline constexpr int lookButtonCount = 9;

// The devices that can hold a button; a button stays held while any of them holds it.
enum class InputSource { Keys, Mouse, Gamepad };

// Digital movement, as the movement keys give it.
enum class MoveDirection { Forward, Back, Left, Right };

class LookInput {
public:
    // Feeding, between frames.
    void setButton(LookButton button, InputSource source, bool held);
    void setDirection(MoveDirection direction, bool held);
    // A stick's position, each axis -1..1: x right, y forward (move) or up (look).
    void setMoveStick(glm::vec2 axes) { moveStick_ = axes; }
    void setLookStick(glm::vec2 axes) { lookStick_ = axes; }
    // Relative mouse motion in screen pixels, x right, y up; adds up until the next frame.
    void addLookDelta(glm::vec2 pixels) { fedLookDelta_ += pixels; }
    // Lets everything go (the window lost focus, the gamepad was pulled out).
    void releaseAll();

    // Whether a view the mouse can turn is on screen: the game shows and hides its look areas. With
    // none shown (menus, pause, end screens, an advertisement) mouse look rests and the pointer is
    // free to press buttons, whatever M says.
    void lookAreaShown() { ++lookAreas_; }
    void lookAreaHidden() { lookAreas_ = lookAreas_ > 0 ? lookAreas_ - 1 : 0; }
    bool viewLookable() const { return lookAreas_ > 0; }

    // Called by the engine at the start of every frame.
    void beginFrame();

    // Where to move: x right, y forward, no longer than 1. The keys and the stick add up.
    glm::vec2 move() const { return move_; }
    // How far the mouse turned the view this frame, in pixels.
    glm::vec2 lookDelta() const { return lookDelta_; }
    // The look stick, each axis -1..1; the game turns it into degrees per second.
    glm::vec2 lookStick() const { return lookStickNow_; }

    bool isHeld(LookButton button) const { return state(button).held; }
    bool wasPressed(LookButton button) const { return state(button).pressed; }    // went down this frame
    bool wasReleased(LookButton button) const { return state(button).released; }  // went up this frame

    static std::string_view nameOf(LookButton button);
    // "fire", "zoom", ... "pause", matched without regard to letter case.
    static std::optional<LookButton> buttonNamed(std::string_view name);

private:
    struct ButtonState {
        unsigned sources = 0;  // a bit per InputSource holding it now (fed)
        bool held = false, pressed = false, released = false;
        bool pressPending = false;  // went down and up between two frames: pressed now, released next
    };
    const ButtonState& state(LookButton b) const { return buttons_[static_cast<std::size_t>(b)]; }

    std::array<ButtonState, lookButtonCount> buttons_{};
    std::array<bool, 4> directions_{};
    glm::vec2 moveStick_{0.0f}, lookStick_{0.0f}, fedLookDelta_{0.0f};
    glm::vec2 move_{0.0f}, lookDelta_{0.0f}, lookStickNow_{0.0f};
    int lookAreas_ = 0;
};

// Installs the service, turning the feeding into the frame's input at the start of every frame.
// Installing twice changes nothing.
LookInput& installLookInput(Engine& engine);

}  // namespace aegis
