#pragma once
// Where the mouse's motion and buttons go, with no SDL in sight: the window feeds its events here and
// the scripted driver feeds the same calls, so both play alike.
// Mouse look off: the left button is finger 0 on the touch controls, holding the right button
// captures the pointer and its motion turns the view. Mouse look on (M): every motion turns the view,
// the left button fires and the right one zooms. Both kinds of look rest while the game shows no view
// to turn (LookInput::viewLookable): the pointer is then free and the left button presses buttons.
#include <functional>

#include <glm/glm.hpp>

#include "engine/input/mouse.h"

namespace aegis {

class Engine;

class MouseRouter {
public:
    // `onCapture` hears whether the pointer should now be held and hidden (relative motion).
    MouseRouter(Engine& engine, std::function<void(bool)> onCapture);

    // `relative`: pixels of the picture, x right and y up; `at`: screen pixels, origin bottom-left.
    void motion(glm::vec2 relative, glm::vec2 at);
    void button(MouseButton which, bool down, glm::vec2 at);
    // `at`: where the pointer is, for the touch the left button lifts when mouse look comes on.
    void setMouseLook(bool on, glm::vec2 at);
    bool mouseLook() const { return mouseLook_; }
    bool captured() const { return lookable() && (mouseLook_ || rightLook_); }
    // Called once a frame: follows the game showing or hiding its view since the last call.
    void refresh(glm::vec2 at);
    // The window lost the focus: the right button's look ends.
    void focusLost();

private:
    void liftLeftTouch(glm::vec2 at);
    void updateCapture();
    bool lookable() const;
    bool looking() const { return mouseLook_ && lookable(); }
    void releaseLookButtons();

    Engine& engine_;
    std::function<void(bool)> onCapture_;
    bool mouseLook_ = false;    // toggled with M
    bool rightLook_ = false;    // the right button is held to look, with mouse look off
    bool leftIsTouch_ = false;  // the left button is down as finger 0
    bool wasLooking_ = false;   // looking() when the capture was last set
    bool wasCaptured_ = false;  // captured() then
};

}  // namespace aegis
