#pragma once
// Makes the HUD radar available to scene data: "MapCanvasController", "InnerMap", "MarkerGroup",
// "MapArrow", "MapMarker" and the level map's "LevelMapPlan". See docs/radar.md.
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

void registerRadarComponents(TypeRegistry& registry);

}  // namespace aegis::game
