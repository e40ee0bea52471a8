#pragma once
// A level map on the user interface: this component sits on the map's element and knows the world
// area the map pictures, so it can say where a world position lies on it. The area's corners say
// which way is up: by default north (world -Z, the way an unturned object faces) is up and east
// (world +X) right, the view from above; heights are ignored. A map is shown and hidden as a whole
// tree (its topmost ancestor below the canvas that holds it), and the active map is a shown one: map
// items put their icons there, and showing a map puts the icons of items that asked while none was.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {

class World;

class MapCanvas : public Component {
public:
    // World x and z under the map's bottom-left and top-right corners.
    glm::vec2 areaMin{-50.0f, 50.0f};
    glm::vec2 areaMax{50.0f, -50.0f};

    // Where a world position lies on the map, as fractions of its rectangle from (0,0) at the
    // bottom-left to (1,1) at the top-right: the anchor of an icon there. Positions outside the area
    // are kept on its edge; an axis the area does not span reads 0.5.
    glm::vec2 toMapPoint(const glm::vec3& worldPosition) const;
    // Which way a world direction points on the map: degrees counter-clockwise from up, the turn
    // that makes an upward icon point that way; 0 for a vertical or zero direction.
    float toMapAngle(const glm::vec3& worldDirection) const;

    // The map's whole tree: its topmost ancestor, but no higher than the canvas that holds it, so
    // hiding a map never hides the interface or the level it sits in.
    GameObject& tree() const;
    // Shows or hides the map's whole tree.
    void show();
    void hide();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

// The whole tree of a map element: its topmost ancestor, but no higher than the canvas that holds it.
GameObject& mapTree(GameObject& map);

// The map shown now: the first running map in the world's order, or null when no map is shown.
// Maps join the engine's list of enabled maps as they are shown, so an icon finds its map without
// walking the world (a level puts hundreds of icons up as it starts).
MapCanvas* findActiveMap(const World& world);

}  // namespace aegis
