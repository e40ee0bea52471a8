#pragma once
// The player's arrow in the middle of the radar.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/ui/rect_transform.h"

namespace aegis::game {

class MapArrow : public Component {
public:
    RectTransform* ArrowRect() {
        if (!_arrowRect) _arrowRect = gameObject().getComponent<RectTransform>();
        return _arrowRect.get();
    }
    // Sets the arrow's world rotation.
    void rotate(const glm::quat& rotation) { gameObject().setRotation(rotation); }

    std::string typeName() const override { return "MapArrow"; }

private:
    Ref<RectTransform> _arrowRect;
};

}  // namespace aegis::game
