// The level map's plan: a rectangle under every piece of the level's geometry, coloured by height,
// roofs left out, and the map's area fitted around it, north up and to the map's proportions.
#include <algorithm>

#include "engine/packages/minimap/map_canvas.h"
#include "engine/render/mesh_renderer.h"
#include "game/hud/radar/level_map_plan.h"
#include "tests/ui/ui_test_support.h"

namespace aegis::game {
namespace {

class LevelMapPlanTest : public uitest::UiTest {
public:
    LevelMapPlanTest() {
        level = &engine.world().createObject("Level");
        geometry = &engine.world().createObject("Geometry", level);
        piece("Floor", MeshShape::Box, {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 20.0f});
        piece("WallNorth", MeshShape::Box, {0.0f, 2.0f, -10.0f}, {40.0f, 5.0f, 1.0f});
        piece("Crate", MeshShape::Box, {5.0f, 0.5f, 5.0f}, {1.0f, 1.0f, 1.0f});
        piece("Ramp", MeshShape::Ramp, {-5.0f, 0.0f, 5.0f}, {2.0f, 1.5f, 3.0f});
        piece("Roof", MeshShape::Box, {0.0f, 4.7f, 0.0f}, {10.0f, 0.4f, 10.0f});
        engine.world().createObject("Enemy", level).addComponent<MeshRenderer>();  // not geometry

        GameObject& screen = canvas("MapScreen");
        panel = &engine.world().createObject("Panel", &screen);
        panel->setActive(false);
        GameObject& planObject = element(*panel, "Plan", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f}, false);
        GameObject& mapObject = element(*panel, "Map", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f}, false);
        map = &mapObject.addComponent<MapCanvas>();
        plan = &mapObject.addComponent<LevelMapPlan>();
        plan->level = level;
        plan->plan = &planObject;
    }

    void piece(const char* name, MeshShape shape, glm::vec3 at, glm::vec3 size) {
        GameObject& o = engine.world().createObject(name, geometry);
        o.setPosition(at);
        auto& renderer = o.addComponent<MeshRenderer>();
        renderer.shape = shape;
        renderer.size = size;
    }
    const RectTransform* drawn(std::size_t index) const {
        return plan->plan->child(index)->getComponent<RectTransform>();
    }
    glm::vec4 colourOf(std::size_t index) const { return plan->plan->child(index)->getComponent<Image>()->color; }

    GameObject* level = nullptr;
    GameObject* geometry = nullptr;
    GameObject* panel = nullptr;
    MapCanvas* map = nullptr;
    LevelMapPlan* plan = nullptr;
};

TEST_F(LevelMapPlanTest, ThePlanCoversTheGeometryNorthUpInTheMapsProportions) {
    panel->setActive(true);
    // Floor, crate, ramp and wall, drawn floor first and walls last; the roof overhead is left out.
    ASSERT_EQ(plan->plan->childCount(), 4u);
    EXPECT_EQ(colourOf(0), plan->floorColor);
    EXPECT_EQ(colourOf(1), plan->lowColor);
    EXPECT_EQ(colourOf(2), plan->lowColor);
    EXPECT_EQ(colourOf(3), plan->wallColor);

    // x -20..20 and z -10.5..10 with a 2 m margin: 44 by 24.5, widened to 49 by 24.5 for a 2:1 map.
    EXPECT_NEAR(map->areaMax.x - map->areaMin.x, 49.0f, 1e-3f);
    EXPECT_NEAR(map->areaMin.y - map->areaMax.y, 24.5f, 1e-3f) << "north (-z) at the top";
    EXPECT_NEAR((map->areaMin.x + map->areaMax.x) / 2.0f, 0.0f, 1e-3f);

    // The north wall along the top, the crate in the south-east, the ramp in the south-west.
    const RectTransform* wall = drawn(3);
    EXPECT_GT(wall->anchorMin.y, 0.8f);
    EXPECT_NEAR(wall->anchorMax.y - wall->anchorMin.y, 1.0f / 24.5f, 1e-4f);
    const glm::vec2 crate = (drawn(1)->anchorMin + drawn(1)->anchorMax) / 2.0f;
    EXPECT_NEAR(crate.x, 0.5f + 5.0f / 49.0f, 1e-4f);
    EXPECT_LT(crate.y, 0.5f);
    const glm::vec2 ramp = (drawn(2)->anchorMin + drawn(2)->anchorMax) / 2.0f;
    EXPECT_LT(ramp.x, 0.5f);
    EXPECT_LT(ramp.y, 0.5f);
    // Icons at a world position land on the same spot of the plan.
    EXPECT_NEAR(map->toMapPoint({5.0f, 0.0f, 5.0f}).x, crate.x, 1e-4f);
    EXPECT_NEAR(map->toMapPoint({5.0f, 0.0f, 5.0f}).y, crate.y, 1e-4f);
}

TEST_F(LevelMapPlanTest, ShowingTheMapAgainKeepsThePlanAndALevelWithoutGeometryIsReported) {
    panel->setActive(true);
    panel->setActive(false);
    panel->setActive(true);
    frame();
    EXPECT_EQ(plan->plan->childCount(), 4u);

    GameObject& bare = engine.world().createObject("Bare");
    plan->level = &bare;
    panel->setActive(false);
    panel->setActive(true);
    frame();
    EXPECT_EQ(plan->plan->childCount(), 0u);
    EXPECT_TRUE(Log::contains("The level 'Bare' has no 'Geometry' to draw on its map"));
}

}  // namespace
}  // namespace aegis::game
