/*
 * Lists the radar's component types, with the members that scene data may set and the methods it
 * may call by name. Each entry pairs a string with a pointer to member; the compiler checks the
 * pointer but not the string.
 */
#include "game/hud/radar/register_radar_components.h"

#include "engine/data/type_registry.h"
#include "game/hud/radar/inner_map.h"
#include "game/hud/radar/level_map_plan.h"
#include "game/hud/radar/map_arrow.h"
#include "game/hud/radar/map_canvas_controller.h"
#include "game/hud/radar/map_marker.h"
#include "game/hud/radar/marker_group.h"

namespace aegis::game {

void registerRadarComponents(TypeRegistry& registry) {
    // The references to the map's parts are left out because setUp finds them among the children.
    // It also replaces innerMapRadius when there is an InnerMap, so the value given here counts
    // only without one.
    registry.add<MapCanvasController>("MapCanvasController")
        .field("playerTransform", &MapCanvasController::playerTransform)
        .field("radarDistance", &MapCanvasController::radarDistance)
        .field("hideOutOfRadius", &MapCanvasController::hideOutOfRadius)
        .field("useOpacity", &MapCanvasController::useOpacity)
        .field("maxRadarDistance", &MapCanvasController::maxRadarDistance)
        .field("rotateMap", &MapCanvasController::rotateMap)
        .field("scale", &MapCanvasController::scale)
        .field("minimalOpacity", &MapCanvasController::minimalOpacity)
        .field("innerMapRadius", &MapCanvasController::innerMapRadius);
    // These three are listed by name alone, with no field to set; setUp finds them by type below
    // the radar.
    registry.add<InnerMap>("InnerMap");
    registry.add<MarkerGroup>("MarkerGroup");
    registry.add<MapArrow>("MapArrow");
    // The icon's Image is not a field: start creates it while the game runs.
    registry.add<MapMarker>("MapMarker")
        .field("markerSprite", &MapMarker::markerSprite)
        .field("markerSize", &MapMarker::markerSize)
        .field("isActive", &MapMarker::isActive)
        .operation("show", &MapMarker::show)
        .operation("hide", &MapMarker::hide);
    registry.add<LevelMapPlan>("LevelMapPlan")
        .field("level", &LevelMapPlan::level)
        .field("plan", &LevelMapPlan::plan)
        .field("geometryName", &LevelMapPlan::geometryName)
        .field("margin", &LevelMapPlan::margin)
        .field("floorColor", &LevelMapPlan::floorColor)
        .field("lowColor", &LevelMapPlan::lowColor)
        .field("wallColor", &LevelMapPlan::wallColor);
}

}  // namespace aegis::game
