#pragma once
// Draws the plan of the level being played on a level map, so that no level needs a picture of its
// own: on the map's element (next to its MapCanvas), each time the map is shown for a level it has
// not drawn yet, it lays a rectangle (in `plan`) under every piece of the level's geometry (the objects under
// its child named geometryName) and fits the map's area around them, north (world -Z) up. Floors
// are drawn lightest, low cover (crates, barriers, ramps, platforms) darker, walls darkest; what
// hangs overhead (roofs) is left out so the rooms under it show.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class LevelMapPlan : public Component {
public:
    // The level to draw; when empty, the level the mission controller shows.
    Ref<GameObject> level;
    std::string geometryName = "Geometry";
    float margin = 2.0f;  // world units around the geometry
    glm::vec4 floorColor{0.42f, 0.45f, 0.4f, 1.0f};
    glm::vec4 lowColor{0.6f, 0.47f, 0.3f, 1.0f};
    glm::vec4 wallColor{0.16f, 0.17f, 0.19f, 1.0f};

    // Where the pieces go: an element drawn before the map, covering the same rectangle, so the
    // icons on the map are always on top. When empty, a child "Plan" of the map is made.
    Ref<GameObject> plan;

    void onEnable() override;

private:
    void draw(GameObject& shownLevel);

    Ref<GameObject> drawnFor_;
};

}  // namespace aegis::game
