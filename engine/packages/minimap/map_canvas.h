#pragma once
// A level map on the user interface: this component sits on the map's element and knows the world
// area the map pictures, so it can say where a world position lies on it. North (world +z) is up on
// the map and east (world +x) right; heights are ignored. A map is shown and hidden as a whole tree
// (the topmost object above it), and the active map is a shown one: map items put their icons there.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis {

class World;

class MapCanvas : public Component {
public:
    // World x and z under the map's bottom-left and top-right corners.
    glm::vec2 areaMin{-50.0f, -50.0f};
    glm::vec2 areaMax{50.0f, 50.0f};

    // Where a world position lies on the map, as fractions of its rectangle from (0,0) at the
    // bottom-left to (1,1) at the top-right: the anchor of an icon there. Positions outside the area
    // are kept on its edge; an axis the area does not span reads 0.5.
    glm::vec2 toMapPoint(const glm::vec3& worldPosition) const;
    // Which way a world direction points on the map: degrees counter-clockwise from up (north), the
    // turn that makes an upward icon point that way; 0 for a vertical or zero direction.
    static float toMapAngle(const glm::vec3& worldDirection);

    // Shows or hides the map's whole tree.
    void show();
    void hide();

    void awake() override;
};

// The map shown now: the first running map of the world, or null when no map is shown.
MapCanvas* findActiveMap(const World& world);

}  // namespace aegis
