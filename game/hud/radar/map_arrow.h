#pragma once
// The player's arrow in the middle of the radar.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "game/hud/radar/cached_rect.h"

namespace aegis::game {

class MapArrow : public Component {
public:
    RectTransform* ArrowRect() { return cachedRect(_arrowRect, gameObject()); }
    // Sets the arrow's world rotation.
    void rotate(const glm::quat& rotation) { gameObject().setRotation(rotation); }

private:
    Ref<RectTransform> _arrowRect;
};

}  // namespace aegis::game
