// The shipped menu's settings screen: opening it writes nothing, every control stores its own key
// and applies it at once, and what the player set is there again, and applied, after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/display_modes.h"
#include "engine/render/resolution_scale.h"
#include "game/props/fps_display.h"
#include "tests/scenario/driver_fixture.h"

namespace aegis::app {
namespace {

// Root path of the settings screen. The scripts below append a control's path to it, so
// "/Audio/Music/Slider" becomes "/Canvas/Menu/Settings/Audio/Music/Slider"; openSettings() spells
// the same root out, so a renamed object has to change there too.
constexpr const char* settings = "/Canvas/Menu/Settings";

// Holds one running game and the file it stores to. A test can restart the game inside itself:
// start() destroys and rebuilds the session while the file stays, so what the second start reads
// was left by the first.
class SettingsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        // The running test's name is part of the file name, so two tests of this suite running
        // side by side in separate processes do not share a store.
        storeFile =
            std::filesystem::temp_directory_path() /
            ("aegis-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
        // A file left behind by an interrupted run would give the first start old values. Removing
        // a file that does not exist is no error.
        std::filesystem::remove(storeFile);
    }
    void TearDown() override {
        // The session ends before its store file is deleted, so no running game is left on a
        // removed file.
        session.reset();
        std::filesystem::remove(storeFile);
    }

    // A start of the game on the test's settings file, past the intro, into the menu.
    void start() {
        // Ends the old game before the new one is constructed. Assigning the new session alone
        // would build it while the old one still existed, with both on the same store file. On the
        // first call there is nothing to reset.
        session.reset();
        SessionConfig config = testing::shippedContentConfig();
        config.storeFile = storeFile;
        session = std::make_unique<GameSession>(config);
        testing::skipTheFirstStartIntro(*session);
        const Status booted = session->boot();
        // ASSERT macros return from the enclosing function, which is why the helper has to return
        // void.
        ASSERT_TRUE(booted) << booted.error();
        expectPlays("frames 2\nexpect-scene MainMenu\n");
    }
    // A script that fails is recorded without ending the test, so later checks still run and
    // report. The message comes from the script's own result.
    void expectPlays(const std::string& script) {
        const ScriptResult result = testing::playScript(*session, script);
        EXPECT_EQ(result.exitStatus, 0) << result.message;
    }
    // Goes in through the main menu's button, so the main menu has to be in front: call it after
    // start(), or after BackButton or Done has led back there.
    void openSettings() {
        expectPlays(
            "press /Canvas/Menu/MainMenu/Settings\nwait 0.6\n"
            "expect-field /Canvas/Menu/Settings UIScreen.visibility true\n"
            "expect-text /Canvas/TopBar/ScreenName \"Settings\"\n");
    }
    // The accessors look their object up at each call. A reference kept from before start() would
    // point into the destroyed session, so fetch it again after a restart.
    AudioSystem& audio() { return *session->engine().service<AudioSystem>(); }
    DisplayModes& display() { return *session->engine().service<DisplayModes>(); }
    ResolutionScale& resolution() { return *session->engine().service<ResolutionScale>(); }
    // The menu music is the AudioSource on the object tagged MainCamera; both the tag and the
    // component must exist, as neither result is checked.
    const AudioSource& menuMusic() {
        return *session->engine().world().findWithTag("MainCamera")->getComponent<AudioSource>();
    }
    // Reads the first FPSDisplay found, so the loaded scene has to hold at least one.
    bool frameTimeShown() { return session->engine().world().findObjectsOfType<game::FPSDisplay>().front()->shown(); }

    std::filesystem::path storeFile;
    std::unique_ptr<GameSession> session;
};

// The sliders and toggles show defaults while their keys are still absent. A control that saved
// its value while being initialised would create its key and fail the "absent" checks.
TEST_F(SettingsScreenTest, OpeningTheScreenShowsWhatIsStoredAndWritesNothing) {
    start();
    openSettings();
    expectPlays(std::string("expect-field ") + settings + "/Controls/LookSensitivity/Slider Slider.value 0.5\n" +
                "expect-field " + settings + "/Audio/Music/Slider Slider.value 1\n" + "expect-field " + settings +
                "/Audio/Effects/Slider Slider.value 1\n" + "expect-field " + settings +
                "/Controls/MouseSensitivity/Slider Slider.value 0.5\n" + "expect-field " + settings +
                "/Controls/AutoReload/Toggle Toggle.isOn true\n" + "expect-field " + settings +
                "/Display/VSync/Toggle Toggle.isOn true\n" + "expect-field " + settings +
                "/Display/Fullscreen/Toggle Toggle.isOn false\n" +
                "expect-pref Sensitivity absent\nexpect-pref MusicVolume absent\nexpect-pref EffectsVolume absent\n"
                "expect-pref MouseSensitivity absent\nexpect-pref InvertY absent\nexpect-pref AutoReload absent\n"
                "expect-log \"Interstitial requested\"\n");
    EXPECT_TRUE(menuMusic().isPlaying()) << "the menu has its music";
    EXPECT_FALSE(menuMusic().mute);
    EXPECT_EQ(menuMusic().bus, AudioBus::Music);
    // A sensitivity the pause menu stored is shown, not written over.
    expectPlays("press /Canvas/Menu/Settings/BackButton\nwait 0.6\nset-pref float Sensitivity 0.8\n");
    // The screen opens a second time in the same session. The stored 0.8 differs from the 0.5
    // shown before, so a slider that kept its earlier value is caught.
    openSettings();
    // Initialises the already open screen once more; the key must still hold 0.8 and not the
    // slider's default.
    expectPlays(std::string("call ") + settings + " UISetting.Init\n" + "expect-field " + settings +
                "/Controls/LookSensitivity/Slider Slider.value 0.8\nexpect-pref Sensitivity 0.8\n");
}

// The values differ from the defaults and the four sliders get different numbers (0.3, 0.6, 0.2,
// 0.9), so a control that does not save, or saves under another's key, is noticed.
TEST_F(SettingsScreenTest, EveryControlAppliesAtOnceAndSurvivesARestart) {
    start();
    openSettings();
    // Sliders are set to a value, toggles are pressed and so flip: AutoReload starts on and ends
    // as 0, Fullscreen starts off and ends as 1.
    expectPlays(std::string("call ") + settings + "/Audio/Music/Slider Slider.setValue 0.3\n" + "call " + settings +
                "/Audio/Effects/Slider Slider.setValue 0.6\n" + "call " + settings +
                "/Controls/LookSensitivity/Slider Slider.setValue 0.2\n" + "call " + settings +
                "/Controls/MouseSensitivity/Slider Slider.setValue 0.9\n" + "press " + settings +
                "/Controls/InvertY/Toggle\n" + "press " + settings + "/Controls/AutoReload/Toggle\n" + "press " +
                settings + "/Display/Fullscreen/Toggle\n" + "press " + settings + "/Display/VSync/Toggle\n" + "press " +
                settings + "/Display/ShowFPS/Toggle\n" + "press " + settings + "/Audio/MenuSound/Sound\n" +
                "expect-pref MusicVolume 0.3\nexpect-pref EffectsVolume 0.6\nexpect-pref Sensitivity 0.2\n"
                "expect-pref MouseSensitivity 0.9\nexpect-pref InvertY 1\nexpect-pref AutoReload 0\n"
                "expect-pref Fullscreen 1\nexpect-pref VSync 0\nexpect-pref ShowFPS 1\nexpect-pref sound 1\n"
                "expect-log \"Display: fullscreen on is kept for a window\"\n");
    // Applied at once: the buses, the read-out, the display, the menu music muted with the menu sound.
    EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Music), 0.3f);
    EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Effects), 0.6f);
    EXPECT_TRUE(frameTimeShown());
    EXPECT_TRUE(display().fullscreen());
    EXPECT_FALSE(display().vsync());
    // The "sound" key counts the other way round: 1 goes with muted music, and the press at the
    // end of this test stores 0 and makes it audible again.
    EXPECT_TRUE(menuMusic().mute);
    expectPlays(
        "press /Canvas/Menu/Settings/Done\nwait 0.6\nexpect-field /Canvas/Menu/MainMenu UIScreen.visibility true\n");

    start();  // the game closed and started again on the same settings file
    // These checks come before openSettings(). If only the screen applied the stored values, the
    // music bus would not be at 0.3 yet.
    EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Music), 0.3f) << "applied at start-up, before the screen opens";
    EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Effects), 0.6f);
    EXPECT_TRUE(display().fullscreen());
    EXPECT_FALSE(display().vsync());
    EXPECT_TRUE(frameTimeShown());
    openSettings();
    EXPECT_TRUE(menuMusic().mute);
    // The last press starts from the restored state: sound was 1, so one press has to give 0. Had
    // the restart lost it, the press would have stored 1.
    expectPlays(std::string("expect-field ") + settings + "/Audio/Music/Slider Slider.value 0.3\n" + "expect-field " +
                settings + "/Audio/Effects/Slider Slider.value 0.6\n" + "expect-field " + settings +
                "/Controls/LookSensitivity/Slider Slider.value 0.2\n" + "expect-field " + settings +
                "/Controls/MouseSensitivity/Slider Slider.value 0.9\n" + "expect-field " + settings +
                "/Controls/InvertY/Toggle Toggle.isOn true\n" + "expect-field " + settings +
                "/Controls/AutoReload/Toggle Toggle.isOn false\n" + "expect-field " + settings +
                "/Display/Fullscreen/Toggle Toggle.isOn true\n" + "expect-field " + settings +
                "/Display/VSync/Toggle Toggle.isOn false\n" + "expect-field " + settings +
                "/Display/ShowFPS/Toggle Toggle.isOn true\n" + "press " + settings +
                "/Audio/MenuSound/Sound\nexpect-pref sound 0\n");
    EXPECT_FALSE(menuMusic().mute);
}

// The first start only serves to write the odd values; the second one reads them as a new game
// would.
TEST_F(SettingsScreenTest, StoredValuesTheControlsCannotHoldAreReadSafely) {
    start();
    expectPlays(
        "set-pref float MusicVolume 7\nset-pref float EffectsVolume -2\nset-pref int VSync 9\n"
        "set-pref string Fullscreen yes\n");
    start();
    // Out-of-range volumes go to the nearer end of 0..1: 7 becomes 1 and -2 becomes 0.
    EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Music), 1.0f);
    EXPECT_FLOAT_EQ(audio().busVolume(AudioBus::Effects), 0.0f);
    // Any check against exactly 1 would turn VSync off here; the stored 9 has to read as on.
    EXPECT_TRUE(display().vsync());
    EXPECT_FALSE(display().fullscreen()) << "a string where a number belongs: the default";
    // The quotes are escaped twice, once for C++ and once for the script, so the log line sought
    // contains plain quotes around MusicVolume.
    expectPlays("expect-log \"Stored \\\"MusicVolume\\\" = 7 is outside 0..1; using 1\"\n");
}

// One key serves two controls: RenderScale 0 means automatic, a positive value is the fixed scale.
// Over the first session it goes from absent to 0.7, to 0 and back to 0.7.
TEST_F(SettingsScreenTest, TheWorldsResolutionIsAutomaticUntilTheSliderFixesIt) {
    const std::string row = std::string(settings) + "/Display/Resolution";
    start();
    openSettings();
    expectPlays("expect-field " + row + "/Toggle Toggle.isOn true\nexpect-field " + row + "/Slider Slider.value 1\n" +
                "expect-pref RenderScale absent\n");
    EXPECT_TRUE(resolution().automatic());
    // Moving the slider also switches the automatic toggle off, without a press on it.
    expectPlays("call " + row + "/Slider Slider.setValue 0.7\nexpect-pref RenderScale 0.7\n" + "expect-field " + row +
                "/Toggle Toggle.isOn false\n");
    EXPECT_FALSE(resolution().automatic());
    EXPECT_FLOAT_EQ(resolution().scale(), 0.7f);
    expectPlays("press " + row + "/Toggle\nexpect-pref RenderScale 0\n");
    EXPECT_TRUE(resolution().automatic());
    // The store holds 0 at this point, so the 0.7 that returns can only come from the slider,
    // which kept its position while automatic was on.
    expectPlays("press " + row + "/Toggle\nexpect-pref RenderScale 0.7\n");
    EXPECT_FLOAT_EQ(resolution().scale(), 0.7f) << "automatic off again: the slider's scale";

    start();
    EXPECT_FALSE(resolution().automatic()) << "applied at start-up";
    EXPECT_FLOAT_EQ(resolution().scale(), 0.7f);
    openSettings();
    expectPlays("expect-field " + row + "/Toggle Toggle.isOn false\nexpect-field " + row +
                "/Slider Slider.value 0.7\n");

    // What a hand-edited file may hold: below the smallest scale draws at it; below 0 is automatic.
    expectPlays("set-pref float RenderScale 0.2\n");
    // The edited value takes effect through a restart, as the stored scale is applied at start-up.
    start();
    EXPECT_FLOAT_EQ(resolution().scale(), ResolutionScale::Smallest);
    expectPlays("set-pref float RenderScale -3\n");
    start();
    EXPECT_TRUE(resolution().automatic());
}

// The rating reminders of the main menu and of the stand-alone panel fall due together on a later
// start; the player gets one.
TEST_F(SettingsScreenTest, OnlyOneRatingReminderComesAtATime) {
    // On the first start no reminder shows; it only leaves isPlayedOnce at 1, which the second
    // start builds on.
    start();
    expectPlays(
        "wait 1.2\nexpect-pref isPlayedOnce 1\n"
        "expect-field /Canvas/Menu/Dim CanvasGroup.blocksRaycasts false\n"
        "expect-active /RateUsPrompt/Panel false\n");
    start();
    // The menu's popup comes first and the panel stays away. Once the popup is dismissed, four
    // checks bring up the panel, and four checks of the menu's own reminder must then leave the
    // dimming off. Rating through the panel stores isRated.
    expectPlays(
        "wait 1.2\nexpect-text /Canvas/Menu/Popup/Title \"Rate Us\"\n"
        "expect-active /RateUsPrompt/Panel false\n"
        "press /Canvas/Menu/Popup/Buttons/Button2\nwait 0.5\n"
        "call /RateUsPrompt RateUS_Popup.CheckRateUS\ncall /RateUsPrompt RateUS_Popup.CheckRateUS\n"
        "call /RateUsPrompt RateUS_Popup.CheckRateUS\ncall /RateUsPrompt RateUS_Popup.CheckRateUS\n"
        "expect-active /RateUsPrompt/Panel true\n"
        "call /Canvas/Menu/MainMenu UIMain.CheckRateUS\ncall /Canvas/Menu/MainMenu UIMain.CheckRateUS\n"
        "call /Canvas/Menu/MainMenu UIMain.CheckRateUS\ncall /Canvas/Menu/MainMenu UIMain.CheckRateUS\n"
        "wait 0.5\nexpect-field /Canvas/Menu/Dim CanvasGroup.blocksRaycasts false\n"
        "press /RateUsPrompt/Panel/Box/Rate\nexpect-pref isRated 1\nexpect-active /RateUsPrompt/Panel false\n");
    // With isRated stored, neither reminder may return.
    start();
    expectPlays(
        "wait 1.2\nexpect-field /Canvas/Menu/Dim CanvasGroup.blocksRaycasts false\n"
        "expect-active /RateUsPrompt/Panel false\n");
}

// The object in the scene stays inactive as a template; the notice the player sees is the copy
// named "PrivacyNotice(Clone)". Accept stores PolicyAgreed, and the copy is gone a frame later.
TEST_F(SettingsScreenTest, ThePrivacyNoticeComesUntilItIsAccepted) {
    start();
    expectPlays(
        "expect-active /Canvas/Menu/MainMenu/PrivacyNotice false\n"
        "expect-active /Canvas/Menu/MainMenu/PrivacyNotice(Clone) true\n"
        "press /Canvas/Menu/MainMenu/PrivacyNotice(Clone)/Read\n"
        "press /Canvas/Menu/MainMenu/PrivacyNotice(Clone)/Accept\nframes 1\n"
        "expect-absent /Canvas/Menu/MainMenu/PrivacyNotice(Clone)\nexpect-pref PolicyAgreed 1\n");
    // back() needs at least one opened address, which the press on Read has supplied.
    EXPECT_EQ(session->engine().service<Application>()->openedAddresses().back(),
              "https://operation-aegis.example/privacy");
    start();
    expectPlays("frames 2\nexpect-absent /Canvas/Menu/MainMenu/PrivacyNotice(Clone)\n");
}

}  // namespace
}  // namespace aegis::app
