// Start-up, loading bars, the menu's loading screen and the intro's start button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/state/initializer.h"
#include "game/state/intro_scene_controller.h"
#include "game/state/loading.h"
#include "game/state/scene_names.h"
#include "game/state/ui_loading.h"
#include "game_test_fixture.h"

namespace aegis::game {
namespace {

using testing::GameTest;

// A loading bar as its prefab makes it: a Loading whose bar is the Image of a child.
std::unique_ptr<GameObject> makeLoadingBar(glm::vec3 localPosition) {
    auto root = std::make_unique<GameObject>("LoadingBar");
    root->setLocalPosition(localPosition);
    auto child = std::make_unique<GameObject>("Bar");
    // The reference stays valid when the child is moved into the root below: moving a unique_ptr
    // hands over ownership and leaves the object where it is.
    Image& image = child->addComponent<Image>();
    image.setFillAmount(0.0f);
    root->addChild(std::move(child));
    root->addComponent<Loading>().bar = &image;
    return root;
}

// Builds a fresh bar on each call, at a position whose three coordinates differ from zero, so that
// a bar placed wrongly under its parent can be told from one placed rightly.
class LoadingBarPrefab : public Prefab {
public:
    const std::string& name() const override { return name_; }
    std::unique_ptr<GameObject> build() const override { return makeLoadingBar(localPosition); }
    glm::vec3 localPosition{1.0f, 2.0f, 3.0f};

private:
    std::string name_ = "loading_bar";
};

// Registers the scenes that the tests move between. The menu is given a counter, which lets a test
// tell a second load of it from a scene that was simply still there.
class SceneLoadingTest : public GameTest {
protected:
    SceneLoadingTest() {
        addScene("Startup", 0);
        addScene(std::string(scenes::mainMenu), scenes::menuBuildIndex, &menuBuilds);
        addScene(std::string(scenes::gamePlay), 2);
        addScene(std::string(scenes::agentIntro), 3);
    }
    int menuBuilds = 0;
};

TEST_F(SceneLoadingTest, InitializerOpensItsFirstSceneOnCreation) {
    for (const std::string first : {"", "AgentIntro"}) {
        SCOPED_TRACE(first);
        // Puts the second round back at the start; otherwise it would begin in the scene that the
        // first round opened.
        engine.scenes().loadSceneNow("Startup");
        addConfigured<Initializer>(engine.world().createObject("Initializer"), [&](Initializer& i) {
            // An empty name leaves the component's own default in place, and the test expects that
            // default to lead to the main menu.
            if (!first.empty()) i.YourFirstGameLevelName = first;
        });
        EXPECT_EQ(engine.scenes().activeSceneName(), "Startup");  // replacing loads wait for the frame's end

        play(1);

        EXPECT_EQ(engine.scenes().activeSceneName(), first.empty() ? std::string(scenes::mainMenu) : first);
    }
}

TEST_F(SceneLoadingTest, PreloaderPutsABarUnderItsParentThatLoadsTheFirstScene) {
    GameObject& parent = engine.world().createObject("Canvas");
    // The offset makes the two ways of attaching differ: at local {1, 2, 3} the bar sits at x = 11
    // in the world, while a bar that kept its world position would end up with a local x of -9.
    parent.setPosition({10.0f, 0.0f, 0.0f});
    parent.markSurvivesLoads();  // so the bar can be watched to its end
    GameObject& holder = engine.world().createObject("Initializer");
    // Creating the component already starts a load, which would otherwise take the initializer
    // away before HidePreloader is called.
    holder.markSurvivesLoads();
    Initializer& initializer = holder.addComponent<Initializer>();
    auto prefab = std::make_shared<LoadingBarPrefab>();
    initializer.loadingBarTemplate = prefab;
    initializer.loadingBarParent = &parent;
    play(1);  // the load started on creation
    // Taken after the load begun on creation, so that the increase checked at the end belongs to
    // the bar's load alone.
    const int buildsBefore = menuBuilds;

    initializer.HidePreloader();

    ASSERT_EQ(parent.childCount(), 1u);
    // A Ref turns false once its object is destroyed, which is how the test sees the bar remove
    // itself.
    const Ref<GameObject> bar = parent.child(0);
    EXPECT_EQ(bar->localPosition(), prefab->localPosition);  // not kept at its world position
    play(4);
    EXPECT_FALSE(bar);
    EXPECT_EQ(menuBuilds, buildsBefore + 1);
}

TEST_F(SceneLoadingTest, PreloaderWithoutTemplateShowsNothing) {
    GameObject& parent = engine.world().createObject("Canvas");
    Initializer& initializer = engine.world().createObject("Initializer").addComponent<Initializer>();
    initializer.loadingBarParent = &parent;

    // Called with a parent but no template, so the missing template is the one reason for showing
    // nothing.
    initializer.HidePreloader();

    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_TRUE(Log::contains("no loadingBarTemplate"));
}

TEST_F(SceneLoadingTest, LoadingBarFollowsItsLoadAndRemovesItselfWhenDone) {
    // The starters capture nothing, so they convert to plain function pointers. The third case
    // asks for an unknown scene: the active scene must not change, yet the bar still has to go
    // away and not stay on screen for good.
    const struct {
        const char* what;
        void (*start)(Loading&);
        std::string scene;
    } cases[] = {
        {"by name", [](Loading& l) { l.levelName(std::string("AgentIntro")); }, "AgentIntro"},
        {"by build index", [](Loading& l) { l.levelName(3); }, "AgentIntro"},
        {"of a scene not in the build", [](Loading& l) { l.levelName(std::string("Nowhere")); }, "Startup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.scenes().loadSceneNow("Startup");
        GameObject& barObject = engine.world().adopt(makeLoadingBar({}));
        // The scene swap would otherwise destroy the bar, and the test could not tell that from
        // the bar removing itself.
        barObject.markSurvivesLoads();
        const Ref<GameObject> bar = &barObject;
        const Ref<Image> image = barObject.getComponent<Loading>()->bar;
        c.start(*barObject.getComponent<Loading>());

        std::vector<float> fills;
        // Ten frames is an upper limit, so a bar that stays fails the test instead of hanging it.
        // The fill is read only while the bar lives, since its image goes with it.
        for (int frame = 0; frame < 10 && bar; ++frame) {
            play(1);
            if (bar) fills.push_back(image->fillAmount());
        }

        EXPECT_FALSE(bar);
        EXPECT_EQ(engine.scenes().activeSceneName(), c.scene);
        // Starts at the second sample, so a list with one entry or none passes without reading
        // outside it.
        for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);
        if (c.scene != "Startup") {
            // Built in one frame, swapped in the next: the bar shows the part-way progress.
            ASSERT_EQ(fills.size(), 2u);
            EXPECT_EQ(fills[0], 0.0f);
            EXPECT_GT(fills[1], 0.0f);
            EXPECT_LT(fills[1], 1.0f);
        }
    }
}

// Opens the menu first and then builds the loading screen by hand, with an empty bar. The tests
// start the wait themselves by calling Init, as a tap would.
class LoadingScreenTest : public SceneLoadingTest {
protected:
    LoadingScreenTest() {
        engine.scenes().loadSceneNow(std::string(scenes::mainMenu));
        GameObject& screen = engine.world().createObject("LoadingScreen");
        screen.markSurvivesLoads();  // so its bar can be read after the gameplay scene is in
        GameObject& barObject = engine.world().createObject("Bar", &screen);
        image = &barObject.addComponent<Image>();
        image->setFillAmount(0.0f);
        loading = &screen.addComponent<UILoading>();
        loading->img_Loading = image.get();
    }
    Ref<Image> image;
    Ref<UILoading> loading;
};

TEST_F(LoadingScreenTest, WithoutAdsItLoadsTheGameplaySceneAfterTwoSeconds) {
    ASSERT_EQ(AdsManager::Instance(), nullptr);
    loading->Init();

    for (int frame = 0; frame < 7; ++frame) {  // 1.75 s
        play(1, 0.25f);
        EXPECT_FALSE(engine.scenes().loadPending()) << "after frame " << frame;
    }
    // The eighth frame brings the total to 8 x 0.25 = 2.0 s, a sum that floats hold exactly. The
    // load is then under way, but the menu stays active until the two frames below have built and
    // swapped the scene.
    play(1, 0.25f);
    EXPECT_TRUE(engine.scenes().loadPending());
    EXPECT_EQ(engine.scenes().activeSceneName(), scenes::mainMenu);
    play(2, 0.25f);

    EXPECT_EQ(engine.scenes().activeSceneName(), scenes::gamePlay);
    EXPECT_GT(image->fillAmount(), 0.0f);
}

TEST_F(LoadingScreenTest, WaitsOnGameTime) {
    loading->Init();
    engine.clock().setTimeScale(0.0f);
    // This is 5 s of frame time, more than double the wait, but at time scale 0 no game time
    // passes.
    play(20, 0.25f);
    EXPECT_FALSE(engine.scenes().loadPending());

    engine.clock().setTimeScale(1.0f);
    // 2.5 s covers the 2 s wait, which needs eight frames, and the two frames that the load takes.
    play(10, 0.25f);
    EXPECT_EQ(engine.scenes().activeSceneName(), scenes::gamePlay);
}

TEST_F(LoadingScreenTest, AsksTheAdsManagerForOneInterstitial) {
    const Ref<AdsManager> ads = &engine.world().createObject("AdsManager").addComponent<AdsManager>();
    ASSERT_EQ(AdsManager::Instance(), ads.get());

    loading->Init();
    // The request is made inside Init, before a frame has run; the check after 3 s shows that
    // waiting and loading add no other.
    EXPECT_EQ(ads->interstitialRequests(), 1);
    play(12, 0.25f);

    EXPECT_EQ(ads->interstitialRequests(), 1);
    EXPECT_EQ(engine.scenes().activeSceneName(), scenes::gamePlay);
}

TEST_F(LoadingScreenTest, ASecondTapDoesNotLoadTheSceneTwice) {
    int gameplayBuilds = 0;
    // Registers the gameplay scene again, this time with a counter.
    addScene(std::string(scenes::gamePlay), 2, &gameplayBuilds);
    loading->Init();
    play(1, 0.25f);
    // The second tap comes 0.25 s into the wait. The screen survives loads, so a second wait would
    // still be alive to finish within the 5 s played below and would raise the count to 2.
    loading->Init();

    play(20, 0.25f);

    EXPECT_EQ(gameplayBuilds, 1);
}

TEST_F(SceneLoadingTest, IntroStartButtonShowsTheLoadingScreenAndOpensTheMenu) {
    engine.scenes().loadSceneNow(std::string(scenes::agentIntro));
    GameObject& screen = engine.world().createObject("LoadingScreen");
    screen.setActive(false);
    IntroSceneController& intro =
        engine.world().createObject("IntroSceneController").addComponent<IntroSceneController>();
    intro.loadingScreen = &screen;

    intro.startGameOnClick();

    // The screen must be up as soon as the click returns, before the frame that swaps the scenes;
    // shown later, it would not cover the change.
    EXPECT_TRUE(screen.activeSelf());
    play(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), scenes::mainMenu);
}

}  // namespace
}  // namespace aegis::game
