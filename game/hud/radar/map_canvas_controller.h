#pragma once
// The HUD radar: a circle of the world around the player, with an icon for every tracked object (a
// MapMarker) in range. Map up is the way an unturned object faces (world -Z, north) and right is
// world +X. With rotateMap off the map stays fixed and the player's arrow turns with his heading;
// with it on the map turns so that the way he looks is always up. Icons beyond radarDistance are
// hidden, or pinned to the rim and faded out towards maxRadarDistance; both distances are in the
// ground plane and multiplied by scale.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/radar/inner_map.h"
#include "game/hud/radar/map_arrow.h"
#include "game/hud/radar/marker_group.h"

namespace aegis {
class World;
}

namespace aegis::game {

class MapMarker;

class MapCanvasController : public Component {
public:
    Ref<GameObject> playerTransform;
    float radarDistance = 10.0f;
    bool hideOutOfRadius = true;
    bool useOpacity = true;
    float maxRadarDistance = 10.0f;
    bool rotateMap = false;
    float scale = 1.0f;
    float minimalOpacity = 0.3f;
    Ref<RectTransform> mapRect;
    Ref<InnerMap> innerMap;
    Ref<MapArrow> mapArrow;
    Ref<game::MarkerGroup> markerGroup;
    float innerMapRadius = 0.0f;

    // The one radar of the world, found and cached on first request: none (logged) when the world
    // has no radar or more than one.
    static MapCanvasController* Instance(const World& world);

    InnerMap* InnerMapComponent() { return setUp().innerMap.get(); }
    game::MarkerGroup* MarkerGroup() { return setUp().markerGroup.get(); }

    // Places, fades, shows or hides one icon.
    void checkIn(MapMarker& marker);
    // Between the player and a world position, in the ground plane; 0 without a player.
    float distanceToPlayer(const glm::vec3& position) const;

    void awake() override;
    void lateUpdate() override;

private:
    // Finds the radar's parts once; markers may ask for them before the hidden HUD wakes the radar.
    MapCanvasController& setUp();
    void turnWithHeading();

    static inline Ref<MapCanvasController> _instance;
    bool setUp_ = false;
};

// The player's heading seen from above, in degrees counter-clockwise from world -Z (the engine's
// yaw): 0 looking north, 90 looking west.
float headingDegrees(const GameObject& player);

}  // namespace aegis::game
