#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game_test_fixture.h"

namespace aegis::game {
namespace {

class AdsManagerTest : public testing::GameTest {
protected:
    AdsManagerTest() {
        // The start-up scene carries a manager; loading it again brings a second one.
        engine.scenes().registerScene("Startup", 0, [] {
            SceneBuild build;
            build.roots.push_back(std::make_unique<GameObject>("AdsManager"));
            build.roots.back()->addComponent<AdsManager>();
            return build;
        });
        addScene("MainMenu", 1);
    }
};

TEST_F(AdsManagerTest, TheFirstManagerServesEveryScene) {
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    engine.scenes().loadSceneNow("Startup");
    const Ref<AdsManager> first = AdsManager::Instance();
    ASSERT_TRUE(first);

    engine.scenes().loadSceneNow("MainMenu");
    play(1);
    EXPECT_EQ(AdsManager::Instance(), first.get());

    engine.scenes().loadSceneNow("Startup");
    play(1);
    EXPECT_EQ(AdsManager::Instance(), first.get());
    EXPECT_EQ(engine.world().findObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(engine.world().roots().size(), 1u);  // the second manager took its object with it
}

TEST_F(AdsManagerTest, NoInstanceOnceTheManagerIsGone) {
    engine.scenes().loadSceneNow("Startup");
    ASSERT_NE(AdsManager::Instance(), nullptr);

    engine.world().destroy(AdsManager::Instance()->gameObject());

    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

TEST_F(AdsManagerTest, InterstitialRequestsAreCountedAndLogged) {
    engine.scenes().loadSceneNow("Startup");
    Log::clear();

    AdsManager::Instance()->ShowInterstitial(false);
    AdsManager::Instance()->ShowInterstitial(false);

    EXPECT_EQ(AdsManager::Instance()->interstitialRequests(), 2);
    EXPECT_TRUE(Log::contains("Interstitial requested"));
}

}  // namespace
}  // namespace aegis::game
