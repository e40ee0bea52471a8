#pragma once
// The automatic player's hands on the devices: a gamepad's move stick, mouse motion for the view, the
// keys of the named buttons and fingers on the screen's buttons. Everything it does reaches the game
// through the same feeding a window gives it, between frames.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/window/look_input.h"

namespace aegis {
class Engine;
}

namespace aegis::autoplay {

class Hands {
public:
    explicit Hands(Engine& engine) : engine_(engine) {}

    // Called once between frames, before any of the feeding below: lifts the fingers that pressed
    // a button in the frame just run.
    void beginFeeding();

    void move(glm::vec2 stick);   // x right, y forward, each -1..1
    void turn(glm::vec2 pixels);  // mouse motion, x right, y up
    void hold(LookButton button, bool held);
    bool isHeld(LookButton button) const;
    // Taps the widget at `path` with a finger: down now, up after the next frame. False when no
    // finger could press it now.
    bool tap(const std::string& path);

    // Taps a key by its name ("Escape"): down now, up after the next frame.
    void tapKey(const std::string& keyName);

    // Lets go of everything it holds (the person takes over, or the run ends).
    void letGo();

private:
    void feedKey(const std::string& keyName, bool down);

    Engine& engine_;
    std::map<LookButton, bool> held_;
    struct Finger {
        int id;
        glm::vec2 point;
    };
    std::map<int, Finger> fingersDown_;
    std::vector<std::string> keysDown_;
};

}  // namespace aegis::autoplay
