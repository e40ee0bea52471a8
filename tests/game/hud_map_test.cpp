// The HUD with a running mission controller: the map panels over its list of maps, and the
// sensitivity slider reaching the touch controls.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/hud/ui_controller.h"
#include "engine/ui/slider.h"
#include "game/mission/game_controller.h"
#include "game/mission/moble_input_controller.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game {
namespace {

// Presses the HUD's map and sensitivity handlers and looks for the effect on objects that only the
// mission controller was given. The fixture hangs two maps and a no-map panel under one canvas and
// passes them, with a touch controller, to a GameController. The UIController gets no link to any
// of them, so each test first asserts that GameController::instance is this controller.
class HudMapTest : public testing::GameTest {
protected:
    HudMapTest() {
        Log::setEcho(false);
        GameObject& canvas = engine.world().createObject("MapCanvas");
        canvas.addComponent<Canvas>();
        for (const char* name : {"CityMap", "DocksMap"}) {
            GameObject& frame = engine.world().createObject(name, &canvas);
            frame.setActive(false);
            // The list holds the innermost object. Two parents up is the hidden CityMap or
            // DocksMap, and three up is the canvas.
            maps.push_back(&engine.world().createObject("Map", &engine.world().createObject("Frame", &frame)));
        }
        noMap = &engine.world().createObject("NoMap", &canvas);
        noMap->setActive(false);
        touch = &engine.world().createObject("Input").addComponent<MobleInputController>();
        game = &addConfigured<GameController>(engine.world().createObject("Game"), [this](GameController& g) {
            for (GameObject* map : maps) g.allMiniMaps.emplace_back(map);
            g.noMap = noMap;
            g.input = touch;
        });
        ui = &engine.world().createObject("HUD").addComponent<UIController>();
    }

    std::vector<GameObject*> maps;
    GameObject* noMap = nullptr;
    MobleInputController* touch = nullptr;
    GameController* game = nullptr;
    UIController* ui = nullptr;
};

TEST_F(HudMapTest, TheSliderRefreshesTheTouchLookAtOnce) {
    ASSERT_EQ(GameController::instance(), game);
    ui->sensitivityslider = &engine.world().createObject("Slider").addComponent<Slider>();
    EXPECT_FLOAT_EQ(touch->currentSensitivity(), 0.5f);
    // Moves the slider without raising its change event, so the new sensitivity can only come from
    // the handler called next.
    ui->sensitivityslider->setValueWithoutNotify(0.9f);
    ui->sensitivitySliderOnClick();
    EXPECT_FLOAT_EQ(touch->currentSensitivity(), 0.9f);
}

TEST_F(HudMapTest, AMapButtonOpensItsWholeMapAndTheCrossClosesEverything) {
    ASSERT_EQ(GameController::instance(), game);
    GameObject& canvas = *maps[0]->parent()->parent()->parent();
    ui->OnClickMap(1);
    EXPECT_FALSE(maps[0]->parent()->parent()->activeSelf());
    EXPECT_TRUE(maps[1]->parent()->parent()->activeSelf()) << "the map's tree up to its canvas";
    EXPECT_TRUE(canvas.activeSelf());

    // -1 is no index into the two maps, and the no-map panel opens in their place.
    ui->OnClickMap(-1);
    EXPECT_TRUE(noMap->activeSelf());

    ui->OnClickMapCross();
    for (GameObject* map : maps) EXPECT_FALSE(map->parent()->parent()->activeSelf());
    EXPECT_FALSE(noMap->activeSelf());
    EXPECT_TRUE(canvas.activeSelf()) << "closing a map never hides what holds it";
}

}  // namespace
}  // namespace aegis::game
