#pragma once
// One finger on the screen as the game sees it in a frame. Positions are screen pixels with the
// origin at the bottom-left corner and y growing upward, the same space the user interface is laid
// out in.
#include <glm/glm.hpp>

namespace aegis {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved since the last frame
    Stationary,  // it is held without moving
    Ended,       // it was lifted (reported once)
    Canceled,    // the system took it away (reported once)
};

struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    glm::vec2 position{0.0f};
    // Movement since the touch last changed (0 on Began and Stationary).
    glm::vec2 deltaPosition{0.0f};
    // Real seconds since the touch last changed: one frame while it keeps moving, longer after a rest.
    float deltaTime = 0.0f;
};

}  // namespace aegis
