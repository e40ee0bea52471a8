// The in-game HUD: the mission's feed, the briefing and the start, the grenade buttons per level, the
// pause menu's sound toggle and sensitivity slider, the hint panel and the fire mode.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/install_audio.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/install_ui.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/hud/ui_controller.h"
#include "game/player/look_sensitivity.h"
#include "game/state/globals.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game {
namespace {

// Builds a full HUD in memory and drives UIController by calling its handlers directly. Results
// are read from three places: the widgets, the settings store and the audio listener's volume.
class HudTest : public testing::GameTest {
protected:
    HudTest() {
        Log::setEcho(false);
        installUi(engine);
        audio = &installAudio(engine, true);
        // root must be set before the controller is configured, because panel() and label() parent
        // every widget to it.
        root = &engine.world().createObject("HUD");
        root->addComponent<Canvas>();
        // The widgets are wired while the root is inactive. The controller touches the slider, the
        // fire button and the mode picture as soon as it is enabled, so wiring them later would
        // miss that first setup.
        ui = &addConfigured<UIController>(*root, [this](UIController& c) {
            c.hudParent = panel("Hud");
            c.levelStartParent = panel("Briefing", false);
            c.startMissionBtn = panel("StartMission", false);
            c.missionDetailText = label("MissionText");
            c.pauseMenuParent = panel("Pause", false);
            c.hintMenuParent = panel("Hint", false);
            c.hintBtnObj = panel("ShowHint");
            c.hintDeatilObj = panel("HintDetail", false);
            c.hintDetailText = label("HintText");
            c.timerObj = panel("Timer", false);
            c.grenadeBtn = panel("Grenade");
            c.flashbangBtn = panel("FlashBang");
            c.flashBangInstructionPopup = panel("FlashBangTutorial", false);
            c.bombBtn = panel("Bomb", false);
            c.bombBtn->addComponent<Button>();
            c.ammoText = label("Ammo");
            c.ammoFillImage = &panel("AmmoFill")->addComponent<Image>();
            c.HPText = label("Health");
            c.grenadeCountText = label("Grenades");
            c.flashbangCountText = label("FlashBangs");
            c.enemyCount = label("Enemies");
            GameObject* sound = panel("Sound");
            // The sound picture needs a RectTransform because the toggle test checks the size it
            // takes from its sprite.
            sound->addComponent<RectTransform>();
            c.soundsImg = &sound->addComponent<Image>();
            c.soundsOn = std::make_shared<Sprite>("sound_on", glm::ivec2(64, 64));
            // The two sound sprites differ in size on purpose: with equal ones, a picture that
            // kept its old size after a swap would go unnoticed.
            c.soundsOff = std::make_shared<Sprite>("sound_off", glm::ivec2(48, 40));
            c.sensitivityslider = &panel("Sensitivity")->addComponent<Slider>();
            GameObject* mode = panel("FireMode");
            mode->addComponent<Image>();
            c.autoAimBtn = &mode->addComponent<Button>();
            c.autoShoot = std::make_shared<Sprite>("auto_shoot", glm::ivec2(64, 64));
            c.notAutoShoot = std::make_shared<Sprite>("manual_shoot", glm::ivec2(64, 64));
            c.fireButton = panel("Fire");
        });
    }

    GameObject* panel(const char* name, bool shown = true) {
        GameObject& o = engine.world().createObject(name, root);
        o.setActive(shown);
        return &o;
    }
    Text* label(const char* name) { return &panel(name)->addComponent<Text>(); }
    // Reads the object's own flag, not whether its parents are visible, and an empty reference
    // counts as hidden.
    static bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }

    GameObject* root = nullptr;
    UIController* ui = nullptr;
    AudioSystem* audio = nullptr;
};

TEST_F(HudTest, TheMissionFeedWritesTheCounters) {
    struct Ammo {
        int left, total;
        const char* text;
        float fill;
    };
    // The fill is the rounds left divided by the total, so 7 of 8 gives 0.875.
    const Ammo cases[] = {
        {12, 30, "12/30", 0.4f}, {0, 30, "0/30", 0.0f}, {30, 30, "30/30", 1.0f}, {7, 8, "7/8", 0.875f}};
    for (const Ammo& c : cases) {
        ui->updateAmmoInfo(c.left, c.total);
        EXPECT_EQ(ui->ammoText->text, c.text);
        EXPECT_FLOAT_EQ(ui->ammoFillImage->fillAmount(), c.fill) << c.text;
    }
    ui->updateGrenadeCounter(3);
    ui->updateFlashCounter(2);
    ui->updateEnemyCount(11);
    ui->updateHealth(64);
    EXPECT_EQ(ui->grenadeCountText->text, "3");
    EXPECT_EQ(ui->flashbangCountText->text, "2");
    EXPECT_EQ(ui->enemyCount->text, "11");
    EXPECT_EQ(ui->HPText->text, "64");
    ui->updateHealth(-5);  // an overkill takes the health below zero
    EXPECT_EQ(ui->HPText->text, "0") << "the HUD never shows a health below zero";
}

TEST_F(HudTest, TheBriefingComesInStepsAndHoldsWhilePaused) {
    ui->showLevelStartDetails("Clear the warehouse");
    EXPECT_EQ(ui->missionDetailText->text, "Clear the warehouse") << "the text is set at once";
    EXPECT_FALSE(shown(ui->levelStartParent));
    // The button is shrunk to nothing straight away, so that it can grow when its turn comes and
    // not appear at full size for a frame.
    EXPECT_EQ(ui->startMissionBtn->localScale(), glm::vec3(0.0f));

    // The panel must appear between 42 and 48 frames, that is between 1.4 s and 1.6 s after the
    // call.
    play(42, 1.0f / 30.0f);  // 1.4 s
    EXPECT_FALSE(shown(ui->levelStartParent));
    play(6, 1.0f / 30.0f);  // 1.6 s
    EXPECT_TRUE(shown(ui->levelStartParent));

    engine.clock().setTimeScale(0.0f);
    // Ten seconds of frames pass at time scale 0. Steps counted in real time would have shown the
    // button long before the end.
    play(300, 1.0f / 30.0f);
    EXPECT_FALSE(shown(ui->startMissionBtn)) << "a paused game holds the briefing";
    engine.clock().setTimeScale(1.0f);

    // The paused frames do not count: 48 + 66 = 114 frames make 3.8 s, and seven more make 4.03 s,
    // so the button appears between the two.
    play(66, 1.0f / 30.0f);  // 3.8 s of game time
    EXPECT_FALSE(shown(ui->startMissionBtn));
    play(7, 1.0f / 30.0f);  // 4.03 s
    EXPECT_TRUE(shown(ui->startMissionBtn));
    // Half a second more lets the growth from zero finish.
    play(15, 1.0f / 30.0f);
    EXPECT_NEAR(ui->startMissionBtn->localScale().x, 1.0f, 1e-4f) << "it grows to full size";
}

TEST_F(HudTest, StartingTheMissionSwapsTheBriefingForTheHud) {
    // The fixture starts with the HUD shown and the briefing hidden. Both are reversed here so
    // that showHud has something to change.
    ui->hudParent->setActive(false);
    ui->levelStartParent->setActive(true);
    Globals::currentLevelNumber = 3;
    ui->showHud();
    EXPECT_FALSE(shown(ui->levelStartParent));
    EXPECT_TRUE(shown(ui->hudParent));
    EXPECT_FALSE(shown(ui->grenadeBtn)) << "level 3 offers no grenades";
    EXPECT_FALSE(shown(ui->flashbangBtn));
    // The level number is global and outlives this engine, so it goes back to 1 for the tests that
    // follow.
    Globals::currentLevelNumber = 1;
}

TEST_F(HudTest, GrenadeButtonsPerLevel) {
    struct Case {
        int level;
        int level5FailedOnce;
        bool grenade, flashBang, tutorial;
    };
    // Both buttons show on levels 6, 14 and 16 but not on 15. Level 5 depends on the stored
    // failure: 0 gives nothing, 1 opens the tutorial in place of the HUD. The level 4 row has the
    // same flag set and shows that other levels ignore it.
    const Case cases[] = {
        {1, 0, false, false, false},  {4, 1, false, false, false}, {5, 0, false, false, false},
        {5, 1, false, false, true},   {6, 0, true, true, false},   {14, 0, true, true, false},
        {15, 0, false, false, false}, {16, 0, true, true, false},
    };
    for (const Case& c : cases) {
        // Each row starts with both buttons and the HUD shown and the tutorial closed, so nothing
        // carries over from the row before and every hidden button was hidden by setUpHUdButton.
        ui->showGrenadeBtns();
        ui->hudParent->setActive(true);
        ui->flashBangInstructionPopup->setActive(false);
        store->setInt("isLevel5FailedOnce", c.level5FailedOnce);
        Globals::currentLevelNumber = c.level;
        ui->setUpHUdButton();
        EXPECT_EQ(shown(ui->grenadeBtn), c.grenade) << "level " << c.level;
        EXPECT_EQ(shown(ui->flashbangBtn), c.flashBang) << "level " << c.level;
        EXPECT_EQ(shown(ui->flashBangInstructionPopup), c.tutorial) << "level " << c.level;
        EXPECT_EQ(shown(ui->hudParent), !c.tutorial) << "level " << c.level;
    }
    Globals::currentLevelNumber = 5;
    // The last row left isLevel5FailedOnce at 0, so this call hides both buttons and opens no
    // tutorial. The flash-bang seen below therefore comes from gotFlashBangInstructions alone.
    ui->setUpHUdButton();
    ui->gotFlashBangInstructions();
    EXPECT_TRUE(shown(ui->flashbangBtn)) << "closing the tutorial brings the flash-bang in";
    EXPECT_FALSE(shown(ui->grenadeBtn));
    EXPECT_TRUE(shown(ui->hudParent));
    EXPECT_FALSE(shown(ui->flashBangInstructionPopup));
    Globals::currentLevelNumber = 1;
}

TEST_F(HudTest, TheSoundToggleWritesSoundAndTheListenerVolume) {
    struct Case {
        const char* what;
        bool storedBefore;
        int before;
        bool onBefore;
        int after;
    };
    // A missing key counts as on, and of stored values 1 alone does. So the first press on a fresh
    // store writes 0, while a press on 0 or 5 writes 1.
    const Case cases[] = {{"never set", false, 0, true, 0},
                          {"off", true, 0, false, 1},
                          {"an odd value counts as off", true, 5, false, 1}};
    for (const Case& c : cases) {
        store->deleteAll();
        if (c.storedBefore) store->setInt("Sound", c.before);
        ui->setUpSound();
        EXPECT_EQ(ui->soundsImg->sprite, c.onBefore ? ui->soundsOn : ui->soundsOff) << c.what;
        EXPECT_EQ(audio->listenerVolume(), c.onBefore ? 1.0f : 0.0f) << c.what;
        ui->soundsBtnOnClick();
        // The fallback of -1 matches no expected value, so a press that stored nothing fails here.
        EXPECT_EQ(store->getInt("Sound", -1), c.after) << c.what;
        EXPECT_EQ(audio->listenerVolume(), c.after == 1 ? 1.0f : 0.0f) << c.what;
        EXPECT_EQ(ui->soundsImg->sprite, c.after == 1 ? ui->soundsOn : ui->soundsOff) << c.what;
    }
    // The last row went from off to on, so the picture must have grown from the 48 by 40 sprite to
    // the 64 by 64 one.
    EXPECT_EQ(ui->soundsImg->gameObject().getComponent<RectTransform>()->sizeDelta, glm::vec2(64.0f, 64.0f))
        << "the picture is shown at its own size";
}

TEST_F(HudTest, TheSensitivitySliderWritesBothKeys) {
    struct Case {
        float value, look;
    };
    // The slider's 0 to 1 maps onto a look sensitivity of 0.5 to 3: half way gives 0.5 + 0.5 * 2.5
    // = 1.75.
    const Case cases[] = {{1.0f, 3.0f}, {0.0f, 0.5f}, {0.5f, 1.75f}};
    for (const Case& c : cases) {
        // The slider is moved silently, so the stored values can come from nothing but the handler
        // called next.
        ui->sensitivityslider->setValueWithoutNotify(c.value);
        ui->sensitivitySliderOnClick();
        EXPECT_FLOAT_EQ(store->getFloat("Sensitivity", -1.0f), c.value);
        EXPECT_FLOAT_EQ(store->getFloat("MySliderValue", -1.0f), c.value);
        EXPECT_FLOAT_EQ(storedLookSensitivity(), c.look);
    }
}

TEST_F(HudTest, TheSliderStartsFromTheStoredPositions) {
    EXPECT_FLOAT_EQ(ui->sensitivityslider->value(), 0.5f) << "MySliderValue absent";
    store->setFloat("MySliderValue", 0.3f);
    // Switching the root off and on enables the controller again, which is when it reads
    // MySliderValue.
    root->setActive(false);
    root->setActive(true);
    EXPECT_FLOAT_EQ(ui->sensitivityslider->value(), 0.3f) << "restored when the HUD is enabled";

    // The two keys now hold different values, 0.8 and 0.3, so the slider's position tells which
    // one was read.
    store->setFloat("Sensitivity", 0.8f);
    ui->showPauseMenu();
    EXPECT_FLOAT_EQ(ui->sensitivityslider->value(), 0.8f) << "the pause menu shows the sensitivity";
    // Placing the slider from code must not run its handler, or both keys would be overwritten
    // with 0.8.
    EXPECT_FLOAT_EQ(store->getFloat("MySliderValue", -1.0f), 0.3f) << "opening the menu writes nothing";
}

TEST_F(HudTest, PauseAndHintPanelsTakeTheHudsPlace) {
    // Sound is stored as off so that a silent listener proves the pause menu applied the setting.
    store->setInt("Sound", 0);
    ui->showPauseMenu();
    EXPECT_FALSE(shown(ui->hudParent));
    EXPECT_TRUE(shown(ui->pauseMenuParent));
    EXPECT_EQ(audio->listenerVolume(), 0.0f) << "the pause menu sets the sound up";
    ui->hidePauseMenu();
    EXPECT_TRUE(shown(ui->hudParent));
    EXPECT_FALSE(shown(ui->pauseMenuParent));

    ui->showHintAndTimer();
    EXPECT_TRUE(shown(ui->hintMenuParent));
    EXPECT_FALSE(shown(ui->hudParent));
    EXPECT_TRUE(shown(ui->timerObj));
    // The detail text takes the place of the button that asked for it, inside the same hint panel.
    ui->showHintDetails("Break the pipes");
    EXPECT_EQ(ui->hintDetailText->text, "Break the pipes");
    EXPECT_FALSE(shown(ui->hintBtnObj));
    EXPECT_TRUE(shown(ui->hintDeatilObj));
    ui->closeHint();
    EXPECT_FALSE(shown(ui->hintMenuParent));
    EXPECT_TRUE(shown(ui->hudParent));
}

TEST_F(HudTest, EveryVisitStartsInManualFireAndThePressTogglesOnce) {
    // The fixture writes no fire mode, so this YES comes from the controller itself when it was
    // enabled.
    EXPECT_EQ(store->getString("isManualShoot"), "YES");
    EXPECT_FALSE(ui->isAutoAim);
    EXPECT_TRUE(shown(ui->fireButton));
    Image* picture = ui->autoAimBtn->gameObject().getComponent<Image>();
    EXPECT_EQ(picture->sprite, ui->notAutoShoot);

    root->setActive(false);
    root->setActive(true);  // enabled twice: still one toggle per press
    // If every enabling added another click handler, this press would toggle twice and leave the
    // mode at YES.
    ui->autoAimBtn->click();
    EXPECT_EQ(store->getString("isManualShoot"), "NO");
    EXPECT_TRUE(ui->isAutoAim);
    EXPECT_FALSE(shown(ui->fireButton));
    EXPECT_EQ(picture->sprite, ui->autoShoot);
    ui->autoAimBtn->click();
    EXPECT_EQ(store->getString("isManualShoot"), "YES");
    EXPECT_TRUE(shown(ui->fireButton));
    EXPECT_EQ(picture->sprite, ui->notAutoShoot);
}

TEST_F(HudTest, TheBombButtonIsShownLockedUntilEnabled) {
    ui->showBombBtn();
    auto* button = ui->bombBtn->getComponent<Button>();
    EXPECT_TRUE(shown(ui->bombBtn));
    // Visible and usable are separate states: showBombBtn gives the first, enableBombBtn the
    // second.
    EXPECT_FALSE(button->interactable());
    ui->enableBombBtn();
    EXPECT_TRUE(button->interactable());
    ui->hideBombBtn();
    EXPECT_FALSE(shown(ui->bombBtn));
}

TEST_F(HudTest, AHudWithoutWidgetsSkipsItsWork) {
    GameObject& bare = engine.world().createObject("Bare");
    UIController& empty = bare.addComponent<UIController>();
    // The fixture has already created one controller, so this also shows that the newer one
    // replaces it.
    EXPECT_EQ(UIController::instanse.get(), &empty) << "each HUD created takes the instance";
    // A total of 0 is passed as well, so this call has neither a widget to write to nor a valid
    // divisor.
    empty.updateAmmoInfo(1, 0);
    empty.showPauseMenu();
    empty.setUpHUdButton();
    empty.sensitivitySliderOnClick();
    empty.showLevelStartDetails("x");
    empty.showGameOver();
    empty.showMissionCompleteUI(1, 100, 0, 0, 100, 50);
    // More than 13 s of frames let the delayed steps, such as those of the briefing, come due
    // while their widgets are missing.
    play(400);
    EXPECT_EQ(store->getInt("Dollars", 0), 150) << "the reward is credited without any screen";
}

}  // namespace
}  // namespace aegis::game
