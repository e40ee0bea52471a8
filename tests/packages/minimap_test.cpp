// The level maps: an item asked for its icon puts it on the shown map where the item stands (or on
// the next map shown), keeps it there as the item moves, and takes it away with the item.
#include "engine/packages/minimap/map_canvas.h"
#include "engine/packages/minimap/map_item.h"

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/ui_test_support.h"

#include "engine/core/math.h"
#include "engine/data/data_services.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_loader.h"
#include "engine/packages/minimap/register_minimap_components.h"
#include "engine/ui/register_ui_components.h"

namespace aegis::uitest {
namespace {

class MinimapTest : public UiTest {
public:
    MinimapTest() {
        // Two map trees of their own, as a level set has; a 200 x 200 map in the screen's middle
        // covering world x and z from -50 to 50.
        for (const char* name : {"Map1", "Map2"}) {
            GameObject& root = canvas(std::string(name) + "Canvas");
            GameObject& panel = engine.world().createObject(std::string(name) + "Panel", &root);
            GameObject& mapObject = element(panel, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
            maps.push_back(&mapObject.addComponent<MapCanvas>());
            panel.setActive(false);
        }
        enemy = &engine.world().createObject("Enemy");
        item = &enemy->addComponent<MapItem>();
        item->iconSprite = std::make_shared<Sprite>("map/enemy", glm::ivec2(16, 16));
        item->iconColor = {1.0f, 0.0f, 0.0f, 1.0f};
        item->iconSize = {12.0f, 12.0f};
        frame();
    }
    // The centre of the item's icon on the screen.
    glm::vec2 iconCentre() const {
        const auto rect = item->icon()->getComponent<RectTransform>()->screenRect();
        return rect ? rect->center() : glm::vec2(-1.0f);
    }

    static void expectAt(glm::vec2 actual, glm::vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }

    std::vector<MapCanvas*> maps;
    GameObject* enemy = nullptr;
    MapItem* item = nullptr;
};

TEST_F(MinimapTest, TheIconGoesOnTheShownMapWhereTheItemStandsAndFollowsIt) {
    maps[1]->show();
    enemy->setPosition({25.0f, 7.0f, -25.0f});
    item->creaateIconOnMap();
    ASSERT_NE(item->icon(), nullptr);
    EXPECT_EQ(item->icon()->parent(), &maps[1]->gameObject());
    const Image* image = item->icon()->getComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, item->iconSprite);
    EXPECT_EQ(image->color, item->iconColor);
    EXPECT_FALSE(image->raycastTarget);
    // East is right and north (-z) up: a quarter of the map right of its centre and a quarter up.
    expectAt(iconCentre(), {640.0f + 50.0f, 360.0f + 50.0f});
    EXPECT_EQ(item->icon()->getComponent<RectTransform>()->size(), glm::vec2(12.0f));

    enemy->setPosition({-50.0f, 0.0f, 100.0f});  // beyond the south edge: kept on it
    frame();
    expectAt(iconCentre(), {640.0f - 100.0f, 360.0f - 100.0f});
}

TEST_F(MinimapTest, TheIconGoesWithTheItem) {
    maps[0]->show();
    item->creaateIconOnMap();
    Ref<GameObject> icon = item->icon();
    ASSERT_TRUE(icon);
    engine.world().destroy(*enemy);
    frame();
    EXPECT_FALSE(icon);
    EXPECT_EQ(maps[0]->gameObject().childCount(), 0u);
}

TEST_F(MinimapTest, AHiddenItemLosesItsIconAndGetsItBackWhenShown) {
    maps[0]->show();
    enemy->setActive(false);
    item->creaateIconOnMap();  // asked while waiting for its wave
    EXPECT_EQ(item->icon(), nullptr);
    enemy->setActive(true);
    ASSERT_NE(item->icon(), nullptr);
    Ref<GameObject> first = item->icon();
    enemy->setActive(false);
    frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(maps[0]->gameObject().childCount(), 0u);
}

TEST_F(MinimapTest, AnItemAskedWithNoMapShownGetsItsIconWhenOneIs) {
    item->creaateIconOnMap();
    EXPECT_EQ(item->icon(), nullptr);
    EXPECT_TRUE(Log::contains("No map is shown to put the icon of 'Enemy' on"));
    maps[0]->show();
    ASSERT_NE(item->icon(), nullptr);
    EXPECT_EQ(item->icon()->parent(), &maps[0]->gameObject());
    item->creaateIconOnMap();
    item->creaateIconOnMap();
    EXPECT_EQ(maps[0]->gameObject().childCount(), 1u);
    // Asked once another map is shown, the same icon moves there.
    maps[0]->hide();
    maps[1]->show();
    Ref<GameObject> icon = item->icon();
    item->creaateIconOnMap();
    EXPECT_EQ(item->icon(), icon.get());
    EXPECT_EQ(icon->parent(), &maps[1]->gameObject());
}

TEST_F(MinimapTest, ARotatingIconPointsWhereTheItemFaces) {
    maps[0]->show();
    item->rotateIcon = true;
    item->creaateIconOnMap();
    struct Case {
        float yaw;          // the item's heading; 0 faces -z, north on the map
        float iconDegrees;  // counter-clockwise from up
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{90.0f, 90.0f}, Case{180.0f, 180.0f}, Case{-90.0f, 270.0f}}) {
        enemy->setEulerAngles({0.0f, c.yaw, 0.0f});
        frame();
        const glm::vec3 up = item->icon()->localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(up.x, -std::sin(c.iconDegrees * math::Deg2Rad), 1e-4f) << c.yaw;
        EXPECT_NEAR(up.y, std::cos(c.iconDegrees * math::Deg2Rad), 1e-4f) << c.yaw;
    }
}

TEST_F(MinimapTest, SceneDataSetsTheMapAreaAndTheItemsIcon) {
    TypeRegistry& types = installDataServices(engine, AEGIS_TEST_DATA_DIR);
    registerUiComponents(types);
    registerMinimapComponents(types);
    auto& assets = *engine.service<AssetRegistry>();
    assets.add<Sprite>("map/objective", std::make_shared<Sprite>("map/objective", glm::ivec2(8, 8)));
    const auto document = parseJson(R"({ "objects": [
        { "name": "LevelMap", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Map", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [300, 100] } },
                                           { "type": "MapCanvas", "fields": { "areaMin": [0, 0], "areaMax": [30, 10] } } ] } ] },
        { "name": "Bomb", "components": [ { "type": "MapItem", "fields": {
            "iconSprite": "map/objective", "iconColor": [0, 1, 0, 1], "iconSize": [20, 10], "rotateIcon": true } } ] } ] })",
                                    "map scene");
    ASSERT_TRUE(document) << document.error();
    SceneBuild scene = SceneLoader(types, assets).loadScene(*document, "map scene");
    ASSERT_EQ(scene.error(), "");
    for (auto& root : *scene) engine.world().adopt(std::move(root));
    GameObject* bomb = engine.world().findByPath("/Bomb");
    bomb->setPosition({6.0f, 0.0f, 5.0f});
    const OperationInfo* ask = types.find("MapItem")->operation("creaateIconOnMap");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->call(*bomb->getComponent<MapItem>(), {}).error(), "");

    const GameObject* icon = bomb->getComponent<MapItem>()->icon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getComponent<Image>()->sprite->name(), "map/objective");
    EXPECT_EQ(icon->getComponent<Image>()->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(icon->getComponent<RectTransform>()->anchorMin, glm::vec2(0.2f, 0.5f));
    EXPECT_EQ(icon->getComponent<RectTransform>()->sizeDelta, glm::vec2(20.0f, 10.0f));
}

}  // namespace
}  // namespace aegis::uitest
