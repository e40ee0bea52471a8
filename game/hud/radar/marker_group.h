#pragma once
// The parent of every radar icon, a child of the radar's map area.
#include "engine/core/component.h"
#include "game/hud/radar/cached_rect.h"

namespace aegis::game {

class MarkerGroup : public Component {
public:
    RectTransform* MarkerGroupRect() { return cachedRect(_rectTransform, gameObject()); }

private:
    Ref<RectTransform> _rectTransform;
};

}  // namespace aegis::game
