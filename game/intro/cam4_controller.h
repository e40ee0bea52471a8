#pragma once
// The shot of the agent going in: the clip lets the agent slide down the rope (1.5 units a second of
// game time down the figure's own down axis), stops the slide, and makes the agent jump, taking the
// figure out of this shot so that it stays in view when the next shot starts.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class Cam4_Controller : public Component {
public:
    static constexpr float slideUnitsPerSecond = 1.5f;

    Ref<GameObject> Player;  // carries an Animator with a "Jump" trigger

    void SlideDown() { M_Down = true; }
    void StopSlideDown() { M_Down = false; }
    void Jump();
    void update() override;

    bool sliding() const { return M_Down; }

private:
    bool M_Down = false;
};

}  // namespace aegis::game
