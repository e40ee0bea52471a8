#include "engine/packages/minimap/map_canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace aegis {
namespace {

float fractionAlong(float low, float high, float value) {
    return low == high ? 0.5f : math::inverseLerp(low, high, value);
}

}  // namespace

glm::vec2 MapCanvas::toMapPoint(const glm::vec3& worldPosition) const {
    return {fractionAlong(areaMin.x, areaMax.x, worldPosition.x), fractionAlong(areaMin.y, areaMax.y, worldPosition.z)};
}

float MapCanvas::toMapAngle(const glm::vec3& worldDirection) {
    if (worldDirection.x == 0.0f && worldDirection.z == 0.0f) return 0.0f;
    // An upward icon turned by a counter-clockwise angle a points at (-sin a, cos a) on the map.
    return std::atan2(-worldDirection.x, worldDirection.z) * math::Rad2Deg;
}

void MapCanvas::show() { gameObject().root().setActive(true); }

void MapCanvas::hide() { gameObject().root().setActive(false); }

void MapCanvas::awake() {
    if (areaMin.x == areaMax.x || areaMin.y == areaMax.y)
        Log::line("The map '", gameObject().name(), "' covers no area: its icons sit on its middle line");
}

MapCanvas* findActiveMap(const World& world) {
    for (MapCanvas* map : world.findObjectsOfType<MapCanvas>())
        if (map->isActiveAndEnabled()) return map;
    return nullptr;
}

}  // namespace aegis
