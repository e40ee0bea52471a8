// The intro's components on their own: the fades, the shot hand-over, the sounds and figures by index,
// the agent's slide and jump, and the start-up's choice between the intro and the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/type_registry.h"
#include "engine/ui/image.h"
#include "game/hud/fade_in_controller.h"
#include "game/hud/register_screen_effects.h"
#include "game/intro/anim_changer.h"
#include "game/intro/animation_controller.h"
#include "game/intro/cam1_anim_script.h"
#include "game/intro/cam4_controller.h"
#include "game/intro/fade_in_controller.h"
#include "game/state/initializer.h"
#include "game/state/scene_names.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game {
namespace {

// Stands for the HUD's fade from black (registered under its name): counts how often it is switched on.
class FadeFromBlackProbe : public Component {
public:
    // Adding the probe to an active object can already count as one switch-on, so a test that
    // counts from zero has to reset starts after adding it.
    void onEnable() override { ++starts; }
    int starts = 0;
};

// Builds one black image with a switched-off fade to black on it, and one shot whose changer
// points at that image. The shot is its own Parent, so ending the shot through the changer
// switches off the object that carries the changer too.
class IntroTest : public testing::GameTest {
protected:
    IntroTest() {
        // The intro finds the HUD's fade from black by its registered name.
        types = &engine.install(std::make_unique<TypeRegistry>());
        registerScreenEffectComponents(*types);
        Log::setEcho(false);
        Log::clear();
        fader = &engine.world().createObject("Black");
        image = &fader->addComponent<Image>();
        image->color = {0, 0, 0, 1};
        fadeToBlack = &fader->addComponent<Fade_InController>();
        // The fade begins switched off and the image opaque, so a change of alpha in a test comes
        // from the changer's calls and not from the set-up.
        fadeToBlack->setEnabled(false);
        shot = &engine.world().createObject("Shot1");
        changer = &shot->addComponent<Anim_Changer>();
        changer->Fader = fader;
        changer->Parent = shot;
    }
    TypeRegistry* types = nullptr;
    GameObject* fader = nullptr;
    Image* image = nullptr;
    Fade_InController* fadeToBlack = nullptr;
    GameObject* shot = nullptr;
    Anim_Changer* changer = nullptr;
};

// The second round begins with the image still black from the first, so the check for clear proves
// that a restart resets the alpha instead of going on from 1.
TEST_F(IntroTest, FadeToBlackDarkensFromClearInAboutFourThirdsOfASecondAndRestartsEachTime) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        changer->Fade_In();
        EXPECT_EQ(image->color, glm::vec4(0, 0, 0, 0)) << "black and clear the moment it starts";
        // The alpha grows by 0.75 a second, which is 0.025 a frame here: 30 frames give 0.75.
        play(30, 1.0f / 30.0f);  // 1 s
        EXPECT_NEAR(image->color.a, 0.75f, 1e-4f);
        // After 41 frames the sum would be 1.025, so the exact comparison with 1 also shows that
        // the alpha is capped.
        play(11, 1.0f / 30.0f);  // 1.37 s
        EXPECT_EQ(image->color.a, 1.0f);
        play(10, 1.0f / 30.0f);
        EXPECT_EQ(image->color.a, 1.0f) << "it stays black";
    }
}

TEST_F(IntroTest, FadeFromBlackClearsInTwoSecondsAndFadeToBlackTakesOverAtOnce) {
    fader->addComponent<FadeOutController>().setEnabled(false);
    changer->Fade_In();
    // Half a second brings the alpha to 0.375. The fade from black must then jump to 1 rather than
    // clear from that partial value.
    play(15, 1.0f / 30.0f);
    changer->Fade_Out();
    EXPECT_FALSE(fadeToBlack->enabled());
    EXPECT_EQ(image->color.a, 1.0f) << "from opaque black";
    // One second of a two-second clearing leaves half the black.
    play(30, 1.0f / 30.0f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    changer->Fade_In();
    // A single frame tells the two fades apart: starting from clear gives 0.75 / 30 = 0.025, while
    // going on from the half-cleared image would give about 0.5.
    play(1, 1.0f / 30.0f);
    EXPECT_NEAR(image->color.a, 0.025f, 1e-4f) << "the fade to black starts from clear; the clearing has stopped";
    // The clearing runs as a routine. If it were still running it would go on writing the same
    // image's alpha against the fade to black.
    EXPECT_EQ(fader->getComponent<FadeOutController>()->runningRoutineCount(), 0u);
    play(45, 1.0f / 30.0f);
    EXPECT_EQ(image->color.a, 1.0f);
    changer->Fade_Out();
    // Two seconds are 60 frames; the extra one lets the fade reach exactly 0 despite rounding in
    // the summed frame times.
    play(61, 1.0f / 30.0f);
    EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(IntroTest, FadeOutSwitchesOnTheFadersFadeFromBlackWhenItHasOne) {
    // The changer looks the component up by this name, so giving the name to the probe puts the
    // probe in the place of the real fade.
    types->add<FadeFromBlackProbe>("FadeOutController");
    auto& probe = fader->addComponent<FadeFromBlackProbe>();
    probe.setEnabled(false);
    // Drops any start counted while the probe was being added, so that the checks below count the
    // changer's calls alone.
    probe.starts = 0;
    changer->Fade_Out();
    EXPECT_TRUE(probe.enabled());
    EXPECT_EQ(probe.starts, 1);
    changer->Fade_In();
    EXPECT_FALSE(probe.enabled()) << "the fade to black switches it off";
    EXPECT_TRUE(fadeToBlack->enabled());
    changer->Fade_Out();
    EXPECT_EQ(probe.starts, 2);
    EXPECT_FALSE(fadeToBlack->enabled());
}

TEST_F(IntroTest, ChangeAnimHandsOverToTheNextShotOrAfterTheLastOpensTheBriefing) {
    addScene(std::string(scenes::agentIntro), 3);
    GameObject& next = engine.world().createObject("Shot2");
    next.setActive(false);
    GameObject& loading = engine.world().createObject("LoadingScreen");
    loading.setActive(false);
    changer->loadingScreen = &loading;

    // With a next shot set, the hand-over switches that shot on and this one off, and neither the
    // loading screen nor the scene is touched.
    changer->Next = &next;
    changer->Change_Anim();
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_FALSE(engine.scenes().loadPending()) << "only the shots change";

    // Without a next shot this one counts as the last. The call works although the first hand-over
    // has already switched the shot's object off.
    changer->Next = nullptr;
    changer->Change_Anim();
    EXPECT_TRUE(loading.activeSelf());
    // The load is requested by the call and finished during the next frame, so the active scene is
    // read after one frame.
    play(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), scenes::agentIntro);
}

TEST_F(IntroTest, SoundsAndFiguresAreTakenByIndexAndOnesOutsideTheListAreRefused) {
    AudioSource& source = shot->addComponent<AudioSource>();
    changer->Sounds = {std::make_shared<AudioClip>("drone", 2.0), std::make_shared<AudioClip>("rope", 1.0)};
    GameObject& guard = engine.world().createObject("Guard");
    guard.setActive(false);
    auto& guards = shot->addComponent<CAm1AnimScript>();
    guards.Enemy = {&guard};

    // The indices lie below the list, just past the two sounds, and far beyond. With a single
    // guard in its list, 2 and 99 are out of range there as well, so no call may play or show
    // anything.
    for (const int index : {-1, 2, 99}) {
        changer->Play_Sound(index);
        guards.ActiveEnemy1(index);
    }
    EXPECT_EQ(source.playCount(), 0);
    EXPECT_FALSE(guard.activeSelf());
    EXPECT_TRUE(Log::contains("no sound at index 2 of 2"));
    EXPECT_TRUE(Log::contains("no enemy figure at index -1 of 1"));

    changer->Play_Sound(1);
    guards.ActiveEnemy1(0);
    EXPECT_EQ(source.playCount(), 1);
    EXPECT_TRUE(guard.activeSelf());
}

TEST_F(IntroTest, TheAgentSlidesDownItsOwnAxisThenJumpsOutOfTheShot) {
    GameObject& shots = engine.world().createObject("Shots");
    shot->setParent(&shots);
    GameObject& agent = engine.world().createObject("Agent", shot);
    agent.setPosition({1, 10, 0});
    // A quarter turn about z carries the local down (0, -1, 0) to (1, 0, 0), so a slide along the
    // world's down would change y and fail the checks.
    agent.setEulerAngles({0, 0, 90});  // leaning: its own down is world +x
    agent.addComponent<Animator>();    // the jump itself is played with the real figure in the intro's scene test
    auto& cam4 = shot->addComponent<Cam4_Controller>();
    cam4.Player = &agent;

    cam4.SlideDown();
    // The slide covers 1.5 units a second: 60 frames are 2 s, which takes x from 1 to 4.
    play(60, 1.0f / 30.0f);
    cam4.StopSlideDown();
    // One more second would add another 1.5 units if the stop had no effect.
    play(30, 1.0f / 30.0f);
    EXPECT_NEAR(agent.position().x, 4.0f, 1e-3f) << "3 units in 2 s, then still";
    EXPECT_NEAR(agent.position().y, 10.0f, 1e-3f);

    // The jump moves the agent from the shot to the shot's parent. As a child of the shot it would
    // vanish when the shot is switched off below.
    cam4.Jump();
    EXPECT_EQ(agent.parent(), &shots);
    EXPECT_NEAR(agent.position().x, 4.0f, 1e-3f) << "it keeps its place in the world";
    shot->setActive(false);
    EXPECT_TRUE(agent.activeInHierarchy()) << "it stays in view when its shot ends";
}

TEST_F(IntroTest, TheStartUpOpensTheIntroUntilItHasBeenPlayed) {
    addScene("Startup", 0);
    addScene(std::string(scenes::mainMenu), scenes::menuBuildIndex);
    addScene(std::string(scenes::intro), 4);
    engine.scenes().registerScene("IntroWithShots", 5, [] {
        SceneRoots build;
        auto root = std::make_unique<GameObject>("Intro");
        auto firstShot = std::make_unique<GameObject>("Shot1");
        // Hidden at first, so that finding it active after the load proves that the controller
        // switched it on.
        firstShot->setActive(false);
        // The plain pointer is taken before ownership moves into the root, because firstShot is
        // empty after the move.
        GameObject* shot1 = firstShot.get();
        root->addChild(std::move(firstShot));
        root->addComponent<Animation_Controller>().Anim1 = shot1;
        build.push_back(std::move(root));
        return build;
    });
    struct Case {
        const char* what;
        const char* intro;
        const char* stored;  // "Animation", or null for none
        const char* opens;
    };
    // The intro is skipped for the exact stored text "Played", capital included. An intro name
    // that is empty or not registered as a scene leads to the menu instead of a failed load.
    const Case cases[] = {
        {"first start", "Intro", nullptr, "Intro"},
        {"a later start", "Intro", "Played", "MainMenu"},
        {"another stored value is not a played intro", "Intro", "played", "Intro"},
        {"no intro set", "", nullptr, "MainMenu"},
        {"an intro that is not in the build", "Nowhere", nullptr, "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case stored, so that a null entry really means no value.
        store->deleteKey("Animation");
        if (c.stored) store->setString("Animation", c.stored);
        // Going back to the start scene first keeps the previous case's result from passing as
        // this one's.
        engine.scenes().loadSceneNow("Startup");
        addConfigured<Initializer>(engine.world().createObject("Initializer"),
                                   [&](Initializer& i) { i.introSceneName = c.intro; });
        play(1);
        EXPECT_EQ(engine.scenes().activeSceneName(), c.opens);
    }

    // The key is removed so that the value read at the end must have been written by the intro's
    // own controller.
    store->deleteKey("Animation");
    engine.scenes().loadSceneNow("IntroWithShots");
    EXPECT_TRUE(engine.world().findByPath("/Intro/Shot1")->activeSelf()) << "the first shot shows";
    EXPECT_EQ(store->getString("Animation"), "Played");
}

}  // namespace
}  // namespace aegis::game
