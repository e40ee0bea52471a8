// The HUD radar: where an icon sits around the player, when it shows and how it fades, how the map
// and the arrow turn with the player's heading, and the marker's life next to the object it tracks.
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.h"
#include "engine/packages/minimap/map_item.h"
#include "game/hud/radar/map_canvas_controller.h"
#include "game/hud/radar/map_marker.h"
#include "tests/ui/ui_test_support.h"

namespace aegis::game {
namespace {

using uitest::UiTest;

// A radar of the HUD's make-up in the middle of the screen: its map circle 200 units across (radius
// 100) with the marker group over it and the arrow in the middle; a player and one tracked object.
class RadarTest : public UiTest {
public:
    RadarTest() {
        hud = &canvas("HUD");
        GameObject& root = element(*hud, "Radar", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f}, false);
        root.setActive(false);  // fields first, as scene data sets them
        radar = &root.addComponent<MapCanvasController>();
        GameObject& inner = element(root, "InnerMap", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f}, false);
        inner.addComponent<InnerMap>();
        GameObject& group = element(inner, "MarkerGroup", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f}, false);
        group.addComponent<MarkerGroup>();
        GameObject& arrow = element(root, "Arrow", {0.5f, 0.5f}, {0.0f, 0.0f}, {20.0f, 20.0f}, false);
        arrow.addComponent<MapArrow>();
        player = &engine.world().createObject("Player");
        radar->playerTransform = player;
        root.setActive(true);
        tracked = &engine.world().createObject("Enemy");
        tracked->setActive(false);
        marker = &tracked->addComponent<MapMarker>();
        marker->markerSprite = std::make_shared<Sprite>("marker_enemy", glm::ivec2(32, 32));
    }

    // Where the tracked object is this frame, with the player there and facing `heading` degrees
    // (counter-clockwise from north, as the engine's yaw).
    void place(glm::vec3 playerAt, float heading, glm::vec3 objectAt) {
        player->setPosition(playerAt);
        player->setEulerAngles({0.0f, heading, 0.0f});
        tracked->setPosition(objectAt);
        tracked->setActive(true);
        frame();
    }
    RectTransform& iconRect() const { return *marker->MarkerImage()->gameObject().getComponent<RectTransform>(); }
    // Which way a UI element's up points on the screen, in degrees counter-clockwise.
    static float screenTurn(const GameObject& element) {
        const glm::vec3 up = element.rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        return std::atan2(-up.x, up.y) * math::Rad2Deg;
    }

    GameObject* hud = nullptr;
    MapCanvasController* radar = nullptr;
    GameObject* player = nullptr;
    GameObject* tracked = nullptr;
    MapMarker* marker = nullptr;
};

TEST_F(RadarTest, TheRadarFindsItsPartsAndItsRadius) {
    EXPECT_EQ(MapCanvasController::Instance(engine.world()), radar);
    EXPECT_FLOAT_EQ(radar->innerMapRadius, 100.0f);
    EXPECT_NE(radar->InnerMapComponent(), nullptr);
    EXPECT_NE(radar->MarkerGroup(), nullptr);
    EXPECT_NE(radar->mapArrow.get(), nullptr);
    EXPECT_FALSE(Log::contains("missing"));
    EXPECT_FALSE(Log::contains("You must specify the player transform"));
}

struct IconCase {
    const char* what;
    glm::vec3 playerAt;
    float heading;
    glm::vec3 objectAt;
    float radarDistance, maxRadarDistance, scale;
    bool hideOutOfRadius, useOpacity;
    bool visible;
    glm::vec2 at;  // icon centre in the marker group (only when visible)
    float opacity;
};

TEST_F(RadarTest, IconsArePlacedShownAndFadedByDistance) {
    marker->markerSize = 6.5f;  // the icon's centre stays 3.25 inside the 100-unit rim: 96.75
    const glm::vec3 origin(0.0f);
    const IconCase cases[] = {
        {"ahead of a player facing north, 5 away",
         origin,
         0.0f,
         {0, 0, -5},
         10,
         10,
         1,
         true,
         true,
         true,
         {0.0f, 48.375f},
         1.0f},
        {"east, on the rim at full opacity",
         origin,
         0.0f,
         {10, 0, 0},
         10,
         10,
         1,
         true,
         true,
         true,
         {96.75f, 0.0f},
         1.0f},
        {"just beyond the radius", origin, 0.0f, {10.01f, 0, 0}, 10, 10, 1, true, true, false, {}, 0.0f},
        {"in the fading band, pinned to the rim",
         origin,
         0.0f,
         {0, 0, 15},
         10,
         20,
         1,
         false,
         true,
         true,
         {0.0f, -96.75f},
         0.5f},
        {"deep in the band, raised to the minimum",
         origin,
         0.0f,
         {-19, 0, 0},
         10,
         20,
         1,
         false,
         true,
         true,
         {-96.75f, 0.0f},
         0.3f},
        {"beyond the maximum distance", origin, 0.0f, {21, 0, 0}, 10, 20, 1, false, true, false, {}, 0.0f},
        {"in the band without fading", origin, 0.0f, {0, 0, -15}, 10, 20, 1, false, false, true, {0.0f, 96.75f}, 1.0f},
        {"right on the player: the middle, not NaN",
         origin,
         0.0f,
         {0, 0, 0},
         10,
         10,
         1,
         true,
         true,
         true,
         {0.0f, 0.0f},
         1.0f},
        {"height makes no difference", origin, 0.0f, {0, 30, -5}, 10, 10, 1, true, true, true, {0.0f, 48.375f}, 1.0f},
        {"the fixed map ignores the heading",
         {3, 0, 4},
         90.0f,
         {3, 0, -1},
         10,
         10,
         1,
         true,
         true,
         true,
         {0.0f, 48.375f},
         1.0f},
        {"diagonal", origin, 0.0f, {3, 0, -4}, 10, 10, 1, true, true, true, {0.6f * 48.375f, 0.8f * 48.375f}, 1.0f},
        {"scale widens both distances",
         origin,
         0.0f,
         {15, 0, 0},
         10,
         10,
         2,
         true,
         true,
         true,
         {0.75f * 96.75f, 0.0f},
         1.0f},
        {"with M no farther than R the band is empty",
         origin,
         0.0f,
         {12, 0, 0},
         10,
         8,
         1,
         false,
         true,
         false,
         {},
         0.0f},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.what);
        radar->radarDistance = c.radarDistance;
        radar->maxRadarDistance = c.maxRadarDistance;
        radar->scale = c.scale;
        radar->hideOutOfRadius = c.hideOutOfRadius;
        radar->useOpacity = c.useOpacity;
        place(c.playerAt, c.heading, c.objectAt);
        ASSERT_EQ(marker->isVisible(), c.visible);
        if (!c.visible) continue;
        const glm::vec2 at = iconRect().anchoredPosition;
        EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
        EXPECT_NEAR(at.x, c.at.x, 1e-3f);
        EXPECT_NEAR(at.y, c.at.y, 1e-3f);
        EXPECT_NEAR(marker->MarkerImage()->color.a, c.opacity, 1e-4f);
        EXPECT_EQ(glm::vec3(marker->MarkerImage()->color), glm::vec3(1.0f));
    }
}

TEST_F(RadarTest, AnInactiveMarkerIsHiddenWhateverTheDistance) {
    place({0, 0, 0}, 0.0f, {0, 0, -3});
    ASSERT_TRUE(marker->isVisible());
    marker->isActive = false;
    frame();
    EXPECT_FALSE(marker->isVisible());
    marker->isActive = true;
    frame();
    EXPECT_TRUE(marker->isVisible());
}

TEST_F(RadarTest, TheFixedMapTurnsTheArrowWithTheHeading) {
    for (const float heading : {0.0f, 90.0f, -45.0f, 180.0f}) {
        place({0, 0, 0}, heading, {0, 0, -3});
        EXPECT_NEAR(std::remainder(screenTurn(radar->mapArrow->gameObject()) - heading, 360.0f), 0.0f, 1e-3f)
            << heading;
        EXPECT_NEAR(screenTurn(radar->gameObject()), 0.0f, 1e-4f);
    }
}

TEST_F(RadarTest, TheRotatingMapPutsTheViewUpWithArrowAndIconsUpright) {
    radar->rotateMap = true;
    // Facing west (heading 90), an object 5 to the west is straight ahead: up on the screen.
    place({0, 0, 0}, 90.0f, {-5, 0, 0});
    frame();  // the icon takes the map's turn of this frame
    EXPECT_NEAR(screenTurn(radar->gameObject()), -90.0f, 1e-3f);
    EXPECT_NEAR(screenTurn(radar->mapArrow->gameObject()), 0.0f, 1e-3f);
    EXPECT_NEAR(screenTurn(marker->MarkerImage()->gameObject()), 0.0f, 1e-3f);
    const auto icon = iconRect().screenRect();
    const auto centre = radar->mapRect->screenRect();
    ASSERT_TRUE(icon && centre);
    const glm::vec2 offset = icon->center() - centre->center();
    EXPECT_NEAR(offset.x, 0.0f, 0.05f);
    EXPECT_GT(offset.y, 40.0f);

    // Out of range while the map turns, the icon is upright again as soon as it is back on the radar.
    place({0, 0, 0}, 90.0f, {-50, 0, 0});
    ASSERT_FALSE(marker->isVisible());
    place({0, 0, 0}, -30.0f, {-50, 0, 0});
    place({0, 0, 0}, -30.0f, {0, 0, -4});
    ASSERT_TRUE(marker->isVisible());
    EXPECT_NEAR(screenTurn(radar->gameObject()), 30.0f, 1e-3f);
    EXPECT_NEAR(screenTurn(marker->MarkerImage()->gameObject()), 0.0f, 1e-3f);
}

TEST_F(RadarTest, AMarkerStartsHiddenUnderTheMarkerGroupAndGoesWithItsObject) {
    place({0, 0, 50}, 0.0f, {0, 0, 0});  // far out of range
    Image* image = marker->MarkerImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->gameObject().name(), "Marker");
    EXPECT_EQ(image->gameObject().parent(), &radar->MarkerGroup()->gameObject());
    EXPECT_EQ(image->sprite, marker->markerSprite);
    EXPECT_EQ(iconRect().sizeDelta, glm::vec2(marker->markerSize));
    EXPECT_FALSE(marker->isVisible());
    // Hiding the object hides its icon; showing it again brings the icon back where it belongs.
    place({0, 0, 0}, 0.0f, {0, 0, -2});
    EXPECT_TRUE(marker->isVisible());
    tracked->setActive(false);
    EXPECT_FALSE(marker->isVisible());
    tracked->setActive(true);
    frame();
    EXPECT_TRUE(marker->isVisible());
    // Removed for good (a death): the marker and the map item go, the object stays.
    tracked->addComponent<MapItem>();
    const Ref<GameObject> icon(image->gameObject());
    removeFromMaps(*tracked);
    frame();
    EXPECT_FALSE(icon);
    EXPECT_EQ(tracked->getComponent<MapMarker>(), nullptr);
    EXPECT_EQ(tracked->getComponent<MapItem>(), nullptr);
    EXPECT_EQ(radar->MarkerGroup()->gameObject().childCount(), 0u);
}

TEST_F(RadarTest, WithoutARadarAMarkerRemovesOnlyItself) {
    engine.world().destroy(radar->gameObject());
    frame();
    GameObject& bomb = engine.world().createObject("Bomb");
    bomb.addComponent<MapMarker>();
    frame(2);
    EXPECT_EQ(engine.world().findByPath("/Bomb"), &bomb);
    EXPECT_TRUE(bomb.activeSelf());
    EXPECT_EQ(bomb.getComponent<MapMarker>(), nullptr);
    EXPECT_TRUE(Log::contains("You should add Map prefab to your canvas"));
    EXPECT_TRUE(Log::contains(" Please, specify the marker sprite."));
}

TEST_F(RadarTest, TwoRadarsAreReportedAndNeitherIsUsed) {
    GameObject& second = element(*hud, "Radar2", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}, false);
    second.addComponent<MapCanvasController>();
    frame();
    EXPECT_EQ(MapCanvasController::Instance(engine.world()), nullptr);
    EXPECT_TRUE(Log::contains("You have more than one MapCanvasController in the scene."));
    EXPECT_TRUE(Log::contains("You must specify the player transform"));
    EXPECT_TRUE(Log::contains("InnerMap component is missing from children"));
}

}  // namespace
}  // namespace aegis::game
