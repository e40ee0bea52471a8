/*
 * Converts world positions and directions into map fractions and icon angles, and keeps track of
 * which maps are shown. Enabling a map enlists it and then notifies the map items, whose lookup
 * goes through findActiveMap; disabling takes it off the list. Showing and hiding act on the whole
 * tree around the map.
 */
#include "engine/packages/minimap/map_canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/packages/minimap/map_item.h"
#include "engine/ui/canvas.h"

namespace aegis {
namespace {

// Equal ends would make the interpolation divide by zero, so the middle is returned.
float fractionAlong(float low, float high, float value) {
    return low == high ? 0.5f : math::inverseLerp(low, high, value);
}

}  // namespace

glm::vec2 MapCanvas::toMapPoint(const glm::vec3& worldPosition) const {
    // World z runs along the map's vertical. With the default area, z = -25 lies 75 of 100 units
    // from 50 towards -50, so it reads 0.75.
    return {fractionAlong(areaMin.x, areaMax.x, worldPosition.x), fractionAlong(areaMin.y, areaMax.y, worldPosition.z)};
}

float MapCanvas::toMapAngle(const glm::vec3& worldDirection) const {
    if (worldDirection.x == 0.0f && worldDirection.z == 0.0f) return 0.0f;
    // The direction on the map, as the area's corners lay the world out on it.
    const float right = worldDirection.x * (areaMax.x < areaMin.x ? -1.0f : 1.0f);
    // With the default corners, east (1, 0, 0) gives right 1 and up 0, so the angle is -90, a
    // quarter turn clockwise.
    const float up = worldDirection.z * (areaMax.y < areaMin.y ? -1.0f : 1.0f);
    // An upward icon turned by a counter-clockwise angle a points at (-sin a, cos a) on the map.
    return std::atan2(-right, up) * math::Rad2Deg;
}

GameObject& mapTree(GameObject& map) {
    GameObject* top = &map;
    while (GameObject* parent = top->parent()) {
        if (parent->getComponent<Canvas>()) break;
        top = parent;
    }
    return *top;
}

GameObject& MapCanvas::tree() const { return mapTree(gameObject()); }

void MapCanvas::show() { tree().setActive(true); }

void MapCanvas::hide() { tree().setActive(false); }

void MapCanvas::onEnable() {
    // Enlisting comes first, because the items called next look for the active map.
    enlist(*this);
    for (MapItem* item : world().findObjectsOfType<MapItem>()) item->mapShown();
}

void MapCanvas::onDisable() { delist(*this); }

void MapCanvas::awake() {
    if (areaMin.x == areaMax.x || areaMin.y == areaMax.y)
        Log::line("The map '", gameObject().name(), "' covers no area: its icons sit on its middle line");
}

MapCanvas* findActiveMap(const World& world) {
    const std::vector<MapCanvas*> shown = enabledInWorldOrder<MapCanvas>(world);
    return shown.empty() ? nullptr : shown.front();
}

}  // namespace aegis
