#pragma once
// The parent of every radar icon, a child of the radar's map area.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/ui/rect_transform.h"

namespace aegis::game {

class MarkerGroup : public Component {
public:
    RectTransform* MarkerGroupRect() {
        if (!_rectTransform) _rectTransform = gameObject().getComponent<RectTransform>();
        return _rectTransform.get();
    }

    std::string typeName() const override { return "MarkerGroup"; }

private:
    Ref<RectTransform> _rectTransform;
};

}  // namespace aegis::game
