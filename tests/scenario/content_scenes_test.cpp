// The shipped content: every scene of the build loads with the game's components, and start-up
// leads into the menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ads/ads_manager.h"
#include "game/state/game_configuration.h"
#include "game/state/initializer.h"
#include "game/state/loading.h"
#include "game/state/scene_names.h"
#include "tests/scenario/shipped_content_fixture.h"

namespace aegis::game {
namespace {

// Joins the log into one text for failure messages, so a failed load shows what was logged on the
// way.
std::string logText() {
    std::string text;
    for (const auto& line : Log::lines()) text += line + "\n";
    return text;
}

using ContentTest = testing::ShippedContent;

TEST_F(ContentTest, EverySceneOfTheBuildLoads) {
    ASSERT_TRUE(registered) << error;
    ASSERT_NE(engine.service<AssetRegistry>(), nullptr);
    // Build indices must run from 0 to the scene count less one without a gap, since an index
    // without a name ends the test.
    for (int index = 0; index < static_cast<int>(engine.scenes().sceneCount()); ++index) {
        const auto name = engine.scenes().nameOfBuildIndex(index);
        ASSERT_TRUE(name) << "no scene has build index " << index;
        SCOPED_TRACE(*name);
        // Clearing the log before each load keeps earlier scenes' lines out of this scene's
        // failure message.
        Log::clear();
        EXPECT_TRUE(engine.scenes().loadSceneNow(*name)) << logText();
        engine.frame(1.0f / 30.0f);
    }
}

TEST_F(ContentTest, TheScenesTheGameLoadsAreInTheBuild) {
    ASSERT_TRUE(registered) << error;
    EXPECT_EQ(engine.scenes().nameOfBuildIndex(scenes::menuBuildIndex), std::string(scenes::mainMenu));
    for (const auto name : {scenes::mainMenu, scenes::agentIntro}) EXPECT_TRUE(engine.scenes().hasScene(name)) << name;
    // The loading screen and the restart button name the gameplay scene differently.
    ASSERT_TRUE(engine.scenes().loadSceneNow(scenes::gamePlay));
    // The index is noted before the second load replaces the active scene. Both names must lead to
    // the same build index.
    const int gameplayIndex = engine.scenes().activeSceneBuildIndex();
    ASSERT_TRUE(engine.scenes().loadSceneNow(scenes::gameplayRestart));
    EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), gameplayIndex);
}

// The order matters: the intro is skipped before Startup loads, hiding the preloader brings up the
// loading bar, and the next frame lands in the main menu. The bar is therefore checked before that
// frame runs.
TEST_F(ContentTest, StartUpLeadsIntoTheMenuWithItsClickAndLoadingBar) {
    ASSERT_TRUE(registered) << error;
    app::testing::skipTheFirstStartIntro(session);
    ASSERT_TRUE(engine.scenes().loadSceneNow("Startup")) << logText();
    Initializer* initializer = engine.world().findObjectOfType<Initializer>();
    ASSERT_NE(initializer, nullptr);
    initializer->HidePreloader();
    const Loading* bar = engine.world().findObjectOfType<Loading>();
    ASSERT_NE(bar, nullptr) << logText();
    EXPECT_TRUE(bar->bar);

    engine.frame(1.0f / 30.0f);

    EXPECT_EQ(engine.scenes().activeSceneName(), scenes::mainMenu);
    ASSERT_NE(AdsManager::Instance(), nullptr);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue("Dollars"), 1800);
    const GameObject* button = engine.world().find("PlayButton");
    ASSERT_NE(button, nullptr);
    const AudioSource* click = button->getComponent<AudioSource>();
    ASSERT_NE(click, nullptr);
    ASSERT_NE(click->clip, nullptr);
    EXPECT_GT(click->clip->length(), 0.0);

    // The call names no button, so the count on PlayButton's own source shows that this is the one
    // it plays. Exactly 1 also means that nothing had played it earlier.
    GameConfiguration::PlayButtonSound();
    EXPECT_EQ(click->playCount(), 1);
}

}  // namespace
}  // namespace aegis::game
