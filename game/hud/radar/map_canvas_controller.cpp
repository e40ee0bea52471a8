/*
 * Turns the radar with the player's heading and places marker icons on it. A marker gets the radar
 * from Instance, which searches the world until it finds exactly one and then runs setUp, so the
 * radar's parts are known even before awake. Each frame lateUpdate turns the map or the arrow,
 * while markers call checkIn from their own lateUpdate to be hidden, placed or pinned to the rim.
 * Both paths read playerTransform and change nothing while it is empty.
 */
#include "game/hud/radar/map_canvas_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "game/hud/radar/map_marker.h"

namespace aegis::game {
namespace {

glm::quat aboutScreenAxis(float degrees) {
    return glm::angleAxis(degrees * math::Deg2Rad, glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

float headingDegrees(const GameObject& player) {
    const glm::vec3 f = player.forward();
    // Looking straight up or down leaves no direction on the ground, so the heading falls back to
    // 0, north.
    if (f.x == 0.0f && f.z == 0.0f) return 0.0f;
    // Both parts are negated so that -Z gives 0: forward (-1, 0, 0) gives atan2(1, 0) = 90, west,
    // and (1, 0, 0) gives -90, east.
    return std::atan2(-f.x, -f.z) * math::Rad2Deg;
}

MapCanvasController* MapCanvasController::Instance(const World& world) {
    if (MapCanvasController* cached = _instance.get()) return cached;
    // Hidden radars count: the HUD that holds it may not be shown yet when the first marker starts.
    const std::vector<MapCanvasController*> found = world.findObjectsOfType<MapCanvasController>(true);
    // With none or several nothing is cached, so the next call searches and logs again.
    if (found.empty()) {
        Log::line("You should add Map prefab to your canvas");
    } else if (found.size() > 1) {
        Log::line("You have more than one MapCanvasController in the scene.");
    } else {
        _instance = found.front();
        // The radar's own awake may come later; the flag in setUp makes that second call do
        // nothing.
        found.front()->setUp();
    }
    return _instance.get();
}

void MapCanvasController::awake() { setUp(); }

MapCanvasController& MapCanvasController::setUp() {
    if (setUp_) return *this;
    // Set before the lookups, so they run once: a part missing now is logged and not looked for
    // again.
    setUp_ = true;
    if (!playerTransform) Log::line("You must specify the player transform");
    mapRect = gameObject().getComponent<RectTransform>();
    innerMap = gameObject().getComponentInChildren<InnerMap>(true);
    if (!innerMap) Log::line("InnerMap component is missing from children");
    mapArrow = gameObject().getComponentInChildren<MapArrow>(true);
    if (!mapArrow) Log::line("MapArrow component is missing from children");
    markerGroup = gameObject().getComponentInChildren<game::MarkerGroup>(true);
    if (!markerGroup) Log::line("MerkerGroup component is missing. It must be a child of InnerMap");
    // Overwrites an innerMapRadius from scene data whenever an InnerMap is found; otherwise that
    // value stays.
    if (InnerMap* inner = innerMap.get()) innerMapRadius = inner->getMapRadius();
    return *this;
}

void MapCanvasController::lateUpdate() {
    if (playerTransform) turnWithHeading();
}

void MapCanvasController::turnWithHeading() {
    const float h = headingDegrees(*playerTransform);
    // The engine's yaw turns counter-clockwise seen from above, as a positive turn on the screen does.
    if (rotateMap) {
        // Looking west gives h = 90, and turning the map by -90, clockwise, brings its left side,
        // west, to the top.
        gameObject().setRotation(aboutScreenAxis(-h));
        if (MapArrow* arrow = mapArrow.get()) arrow->rotate(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        // Set every frame, so clearing rotateMap during play brings the map back to north up.
        gameObject().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (MapArrow* arrow = mapArrow.get()) arrow->rotate(aboutScreenAxis(h));
    }
}

float MapCanvasController::distanceToPlayer(const glm::vec3& position) const {
    const GameObject* player = playerTransform.get();
    if (!player) return 0.0f;
    const glm::vec3 p = player->position();
    return glm::length(glm::vec2(position.x - p.x, position.z - p.z));
}

void MapCanvasController::checkIn(MapMarker& marker) {
    const GameObject* player = playerTransform.get();
    if (!player) return;
    // Scale widens the range, not the icons' offsets: radarDistance 10 with scale 2 puts the rim
    // 20 world units away.
    const float R = radarDistance * scale;
    const float M = maxRadarDistance * scale;
    float opacity = 1.0f;
    if (!marker.isActive) {
        if (marker.isVisible()) marker.hide();
        return;
    }
    const glm::vec3 position = marker.getPosition();
    const float d = distanceToPlayer(position);
    bool pinned = false;
    if (d > R) {
        // Past M an icon is hidden even when hideOutOfRadius is off. With both distances at their
        // default of 10, nothing is ever pinned.
        if (hideOutOfRadius || d > M) {
            if (marker.isVisible()) marker.hide();
            return;
        }
        // Here R < d <= M, so the divisor is above zero. With R = 10, M = 20 and a minimum of 0.3,
        // d = 15 gives 0.5, and d = 19 gives 0.1, raised to 0.3.
        if (useOpacity) opacity = std::max(1.0f - (d - R) / (M - R), minimalOpacity);
        pinned = true;
    }
    if (!marker.isVisible()) marker.show();
    // Up on the map is world -Z. An object right on the player has no direction: it sits in the middle.
    const glm::vec3 v = position - player->position();
    glm::vec2 direction(v.x, -v.z);
    const float length = glm::length(direction);
    direction = length > 0.0f ? direction / length : glm::vec2(0.0f);
    const float reach = pinned ? 1.0f : (R > 0.0f ? d / R : 0.0f);
    // Half the icon's size is taken off the radius so that a pinned icon stays inside the rim.
    // With radius 50, size 6.5 and d half of R, the icon lands 0.5 * 46.75 = 23.375 from the
    // middle.
    marker.setLocalPos(direction * reach * (innerMapRadius - marker.markerSize / 2.0f));
    marker.setOpacity(opacity);
}

}  // namespace aegis::game
