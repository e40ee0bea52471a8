#include "game/hud/radar/inner_map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "game/hud/radar/cached_rect.h"

namespace aegis::game {

RectTransform* InnerMap::InnerMapRect() { return cachedRect(_innerMapRect, gameObject()); }

float InnerMap::getMapRadius() {
    const RectTransform* rect = InnerMapRect();
    if (!rect) return 0.0f;
    // The first local corner (bottom-left) relative to the pivot.
    const glm::vec2 corner = -rect->pivot * rect->size();
    return std::min(std::abs(corner.x), std::abs(corner.y));
}

}  // namespace aegis::game
