#pragma once
// A UI element that slides in each time it is shown: it jumps to `startPos` (its anchored position)
// and, `startWait` seconds later, tweens to `moveToPos` over `speed` seconds along the curve `type`.
// Popups set the start position before showing, so one popup can slide in from any side.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis::game {

class UIElementAnimationController : public Component {
public:
    glm::vec3 startPos{0.0f};
    glm::vec3 moveToPos{0.0f};
    float speed = 0.1f;                // seconds the slide takes
    float startWait = 0.0f;            // seconds before it starts
    std::string type = "easeOutBack";  // a tween curve name; an unknown one slides linearly

    // The position the next showing starts from (x and y are used).
    void SetStartPos(glm::vec3 position) { startPos = position; }

    void onEnable() override;
    // Stopped halfway (hidden or disabled), it lands at its rest position rather than stay off-centre.
    void onDisable() override;

private:
    Routine slideAfterWait();
    void slide();
};

}  // namespace aegis::game
