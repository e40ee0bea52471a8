// The HUD with a running mission controller: the prefab's relay buttons, the map panels over its
// list of maps, and the sensitivity slider reaching the touch controls.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/hud/game_controller_relay.h"
#include "game/hud/ui_controller.h"
#include "engine/ui/slider.h"
#include "game/mission/game_controller.h"
#include "game/mission/moble_input_controller.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game {
namespace {

// Exercises the HUD with a GameController and a GameControllerRelay beside it, so that a button
// press travels through the relay or the UIController to the clock, the panels and the touch
// controls. The fixture builds the maps and the touch controller first, then the mission
// controller that refers to them, and last the HUD, which is linked back into the controller.
// Pause and hint are pressed through the relay, while the slider and the maps are pressed on the
// UIController itself.
class HudMissionTest : public testing::GameTest {
protected:
    HudMissionTest() {
        Log::setEcho(false);
        GameObject& canvas = engine.world().createObject("MapCanvas");
        canvas.addComponent<Canvas>();
        for (const char* name : {"CityMap", "DocksMap"}) {
            GameObject& frame = engine.world().createObject(name, &canvas);
            frame.setActive(false);
            // Each map sits two levels below the object that is hidden here, so the tests climb
            // two parents to see whether a map is open.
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
        GameObject& hud = engine.world().createObject("HUD");
        ui = &addConfigured<UIController>(hud, [this](UIController& c) {
            // Created beside the HUD object and not beneath it, so hiding this panel leaves the
            // object that carries the UIController and the relay alone.
            c.hudParent = &engine.world().createObject("Hud", c.gameObject().parent());
            c.pauseMenuParent = &engine.world().createObject("Pause");
            c.pauseMenuParent->setActive(false);
            c.hintMenuParent = &engine.world().createObject("Hint");
        });
        relay = &hud.addComponent<GameControllerRelay>();
        // Set last, because the HUD did not exist yet when the controller was configured.
        game->ui = ui;
    }

    std::vector<GameObject*> maps;
    GameObject* noMap = nullptr;
    MobleInputController* touch = nullptr;
    GameController* game = nullptr;
    UIController* ui = nullptr;
    GameControllerRelay* relay = nullptr;
};

TEST_F(HudMissionTest, ThePauseAndHintButtonsStopAndRestartTheGame) {
    play(1);  // the mission sets itself up
    // Pausing has to do three things together: stop the clock, raise the pause menu and take the
    // HUD down. Resuming must undo all three.
    relay->pauseGameOnClick();
    EXPECT_EQ(engine.clock().timeScale(), 0.0f);
    EXPECT_TRUE(ui->pauseMenuParent->activeSelf());
    EXPECT_FALSE(ui->hudParent->activeSelf());
    relay->resumeGameOnclick();
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
    EXPECT_FALSE(ui->pauseMenuParent->activeSelf());
    EXPECT_TRUE(ui->hudParent->activeSelf());

    // The hint stops the clock just as the pause does, and only its own button is pressed to start
    // the game again.
    relay->showHintOnClick();
    EXPECT_EQ(engine.clock().timeScale(), 0.0f);
    relay->hintGotItOnClick();
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
    EXPECT_FALSE(ui->hintMenuParent->activeSelf());
    EXPECT_TRUE(ui->hudParent->activeSelf());
}

TEST_F(HudMissionTest, TheSliderRefreshesTheTouchLookAtOnce) {
    ASSERT_EQ(GameController::instance(), game);
    ui->sensitivityslider = &engine.world().createObject("Slider").addComponent<Slider>();
    EXPECT_FLOAT_EQ(touch->currentSensitivity(), 0.5f);
    // No change event is raised here, so the touch controls still have the old value until the
    // handler runs.
    ui->sensitivityslider->setValueWithoutNotify(0.9f);
    ui->sensitivitySliderOnClick();
    EXPECT_FLOAT_EQ(touch->currentSensitivity(), 0.9f);
}

TEST_F(HudMissionTest, AMapButtonOpensItsWholeMapAndTheCrossClosesEverything) {
    ASSERT_EQ(GameController::instance(), game);
    // From Map up through Frame and CityMap to the canvas that both maps share.
    GameObject& canvas = *maps[0]->parent()->parent()->parent();
    ui->OnClickMap(1);
    EXPECT_FALSE(maps[0]->parent()->parent()->activeSelf());
    EXPECT_TRUE(maps[1]->parent()->parent()->activeSelf()) << "the map's tree up to its canvas";
    EXPECT_TRUE(canvas.activeSelf());

    // An index outside the list brings up the no-map panel.
    ui->OnClickMap(-1);
    EXPECT_TRUE(noMap->activeSelf());

    ui->OnClickMapCross();
    for (GameObject* map : maps) EXPECT_FALSE(map->parent()->parent()->activeSelf());
    EXPECT_FALSE(noMap->activeSelf());
    EXPECT_TRUE(canvas.activeSelf()) << "closing a map never hides what holds it";
}

}  // namespace
}  // namespace aegis::game
