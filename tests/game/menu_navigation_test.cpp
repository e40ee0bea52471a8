// The menu's navigation: screens fading into each other with a history, the popup over the dimming
// layer, and a root that has too little under it.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/keyboard.h"
#include "engine/ui/rect_transform.h"
#include "game/menu/rotate.h"
#include "game/menu/ui_main.h"
#include "tests/game/menu_test_scene.h"

namespace aegis::game {
namespace {

using MenuNavigationTest = testing::MenuTest;

TEST_F(MenuNavigationTest, BackRetracesTheHistoryAndDoesNothingAtTheRoot) {
    UIManager& ui = buildMenu();
    settle();
    EXPECT_EQ(ui.GetActiveScreen(), UIScreenType::MainMenu);

    // With an empty history there is nothing to return to, so the screen must not fade out.
    ui.GoBack();
    settle();
    EXPECT_TRUE(shown(mainMenu)) << "back at the root only clicks";

    ui.GoToScreen(UIScreenType::WeaponSelection);
    // One frame is far too short for the fade to end, so this shows that the old screen stops
    // taking presses when its fade begins, not when it is gone.
    play(1);
    EXPECT_FALSE(mainMenu->gameObject().getComponent<CanvasGroup>()->blocksRaycasts) << "input off at once";
    settle();
    // Each move pushes the screen being left. The history is now main menu, then weapon selection,
    // and the two calls of GoBack below take them off in reverse order.
    ui.GoToScreen(UIScreenType::LevelSelection);
    settle();
    EXPECT_TRUE(hidden(mainMenu));
    EXPECT_TRUE(hidden(weapons));
    EXPECT_TRUE(shown(levels));

    ui.GoBack();
    settle();
    EXPECT_TRUE(shown(weapons));
    EXPECT_TRUE(hidden(levels));
    ui.GoBack();
    settle();
    EXPECT_TRUE(shown(mainMenu));
    EXPECT_TRUE(hidden(weapons));
    // A third step back finds the history empty. Had going back pushed the screens it left, this
    // call would open one of them again.
    ui.GoBack();
    settle();
    EXPECT_TRUE(shown(mainMenu)) << "the history is empty again";
    EXPECT_EQ(ui.GetActiveScreen(), UIScreenType::MainMenu);
}

TEST_F(MenuNavigationTest, TheNextScreenFadesInOnlyOnceTheOldOneIsOut) {
    UIManager& ui = buildMenu();
    settle();
    ui.GoToScreen(UIScreenType::WeaponSelection);
    // Three frames stop the change in the middle of the first fade, where the old screen is partly
    // clear and the new one has not begun. The active screen changes only after the fade-out has
    // ended.
    play(3);
    const auto* oldGroup = mainMenu->gameObject().getComponent<CanvasGroup>();
    const auto* newGroup = weapons->gameObject().getComponent<CanvasGroup>();
    EXPECT_GT(oldGroup->alpha(), 0.0f);
    EXPECT_LT(oldGroup->alpha(), 1.0f);
    EXPECT_EQ(newGroup->alpha(), 0.0f);
    EXPECT_EQ(ui.GetActiveScreen(), UIScreenType::MainMenu) << "still the old one while it fades out";
    settle();
    EXPECT_EQ(ui.GetActiveScreen(), UIScreenType::WeaponSelection);
}

TEST_F(MenuNavigationTest, GoingToTheActiveScreenFadesItOutAndInAgain) {
    UIManager& ui = buildMenu();
    settle();
    ui.GoToScreen(UIScreenType::MainMenu);  // empty history: the screen is pushed
    play(2);
    EXPECT_LT(mainMenu->gameObject().getComponent<CanvasGroup>()->alpha(), 1.0f);
    settle();
    EXPECT_TRUE(shown(mainMenu));
    // The history holds the main menu once, pushed by the move to itself, so this step fades the
    // same screen out and in again and leaves the history empty.
    ui.GoBack();
    settle();
    EXPECT_TRUE(shown(mainMenu)) << "back returns to the same screen it was pushed from";
}

TEST_F(MenuNavigationTest, AMissingScreenIsLoggedAndTheCurrentOneStaysOnScreen) {
    UIManager& ui = buildMenu();
    settle();
    // The test menu has no store screen. The target is looked up before anything is faded or
    // pushed, so a failed lookup leaves both the screen and the history as they were.
    ui.GoToScreen(UIScreenType::Store);
    settle();
    EXPECT_TRUE(Log::contains("Store screen is missing from the UI Root"));
    EXPECT_TRUE(shown(mainMenu)) << "nothing is hidden for a screen that is not there";
    ui.GoBack();
    settle();
    EXPECT_TRUE(shown(mainMenu)) << "and nothing was pushed";
}

TEST_F(MenuNavigationTest, ARootWithOneChildRegistersNothingAndItsPopupCallsAreSafe) {
    // With false the root gets a single child, which is too few for the manager to find its
    // screens and dimming layer, so both references stay null.
    UIManager& ui = buildMenu(false);
    EXPECT_FALSE(ui.activeScreen);
    EXPECT_FALSE(ui.fade);
    // None of the calls from here on has a popup, layer or screen to work with. Each must return
    // without touching the null references, and the unknown screen is still reported.
    ui.ShowPopup(UIPopupType::OneButtonPopup, "Sorry!", "text", {{"Cancel", [] {}}});
    ui.DismissPopup();
    ui.GoBack();
    ui.GoToScreen(UIScreenType::WeaponSelection);
    settle();
    EXPECT_TRUE(Log::contains("WeaponSelection screen is missing from the UI Root"));
}

TEST_F(MenuNavigationTest, APopupDimsTheScreenAndItsButtonsRunTheActionsOfTheLastShowing) {
    UIManager& ui = buildMenu();
    settle();
    int first = 0, second = 0, no = 0;
    ui.ShowPopup(UIPopupType::TwoButtonPopup, "Confirmation", "First",
                 {{"Yes", [&] { ++first; }}, {"No", [&] { ++no; }}});
    // Shown again before the first showing has settled. The new entries must replace the old ones
    // and not add to them, or one press would run both "Yes" and "Sure".
    ui.ShowPopup(UIPopupType::TwoButtonPopup, "Confirmation", "Second",
                 {{"Sure", [&] { ++second; }}, {"Never", [&] { ++no; }}});
    settle();
    // A popup without a slide effect is shown and hidden by its scale, so 1 means fully open here
    // and 0 means closed further down.
    EXPECT_FLOAT_EQ(popup->gameObject().localScale().x, 1.0f);
    EXPECT_EQ(button1->gameObject().findChild("Label")->getComponent<Text>()->text, "Sure");
    EXPECT_TRUE(fade->blocksInput()) << "fully dimmed, the screen beneath takes no presses";
    button1->click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(popup->isVisible()) << "a button runs its action; it does not close the popup";

    // Dismissing is a separate call from pressing a button, so an action that should close the
    // popup has to ask for it.
    ui.DismissPopup();
    settle();
    EXPECT_FLOAT_EQ(popup->gameObject().localScale().x, 0.0f);
    EXPECT_FALSE(fade->blocksInput());
    EXPECT_EQ(ui.GetActiveScreen(), UIScreenType::MainMenu) << "popups never touch the history";
}

TEST_F(MenuNavigationTest, APopupWithTooFewButtonEntriesIsRefused) {
    UIManager& ui = buildMenu();
    settle();
    // The number of entries is checked against the popup's type before the popup or the dimming
    // layer starts. Otherwise the layer would block the screen with no popup there to dismiss.
    ui.ShowPopup(UIPopupType::TwoButtonPopup, "Confirmation", "Only one", {{"Yes", [] {}}});
    // The sliding form of the call goes through the same check.
    ui.ShowPopup(PopupInEffects::Left, UIPopupType::OneButtonPopup, "Sorry!", "None", {});
    settle();
    EXPECT_TRUE(Log::contains("'Confirmation' needs 2 button entries, got 1"));
    EXPECT_TRUE(Log::contains("'Sorry!' needs 1 button entries, got 0"));
    EXPECT_FLOAT_EQ(popup->gameObject().localScale().x, 0.0f);
    EXPECT_FALSE(fade->blocksInput()) << "the screen stays usable";
}

TEST_F(MenuNavigationTest, AOneButtonPopupHidesItsSecondButtonAndALoadingPopupBoth) {
    UIManager& ui = buildMenu();
    ui.ShowPopup(UIPopupType::OneButtonPopup, "Sorry!", "Not enough", {{"Cancel", [] {}}});
    // No frame runs between the calls and the checks: the buttons are switched as part of
    // ShowPopup itself.
    EXPECT_TRUE(button1->gameObject().activeInHierarchy());
    EXPECT_FALSE(button2->gameObject().activeInHierarchy());
    // A loading popup has no buttons and so needs no entries; the empty list that is refused for
    // the other types is valid here.
    ui.ShowPopup(UIPopupType::LoadingPopup, "Please wait", "Loading", {});
    EXPECT_FALSE(button1->gameObject().activeInHierarchy());
    EXPECT_EQ(popup->title->text, "Please wait");
}

TEST_F(MenuNavigationTest, ASlidingPopupStartsOneSurfaceOffScreenOnItsSide) {
    UIManager& ui = buildMenu();
    settle();
    // The offsets are one full canvas width or height, so the popup starts just out of view
    // whatever the size of the surface. The y axis points up, so Top starts at plus the height.
    const glm::vec2 surface = canvas->getComponent<Canvas>()->size();
    struct Case {
        PopupInEffects effect;
        glm::vec2 start;
    };
    for (const Case& c : {Case{PopupInEffects::Left, {-surface.x, 0}}, Case{PopupInEffects::Right, {surface.x, 0}},
                          Case{PopupInEffects::Top, {0, surface.y}}, Case{PopupInEffects::Bottom, {0, -surface.y}}}) {
        ui.ShowPopup(c.effect, UIPopupType::OneButtonPopup, "Sorry!", "text", {{"Cancel", [] {}}});
        const auto* rect = popup->gameObject().getComponent<RectTransform>();
        // Read before a frame runs, because the slide begins to move the popup with the first one.
        EXPECT_EQ(rect->anchoredPosition, c.start) << "effect " << static_cast<int>(c.effect);
        EXPECT_FLOAT_EQ(popup->gameObject().localScale().x, 1.0f) << "no scale animation when sliding";
        settle();
        EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f)) << "at rest, effect " << static_cast<int>(c.effect);
        // Each round closes the popup and lets it settle, so that the next effect starts from a
        // closed popup and not from the last one's motion.
        ui.DismissPopup();
        settle();
    }
}

TEST_F(MenuNavigationTest, TheTopBarShowsTheBalancesAndTheDeveloperKeyCreditsBoth) {
    GameObject& cash = element(*canvas, "Cash", {100, 40});
    GameObject& gold = element(*canvas, "Gold", {100, 40});
    Text& cashText = cash.addComponent<Text>();
    Text& goldText = gold.addComponent<Text>();
    store->setInt("gold", 10);
    root = &element(*canvas, "Menu");
    // This menu is built by hand, because the manager needs its two text fields before it starts.
    // The root stays off until the screens and the manager are in place.
    root->setActive(false);
    addScreen(*root, "MainMenu", UIScreenType::MainMenu, true);
    // A second child is needed: a root with a single one registers no screens.
    element(*root, "Other");
    auto& ui = addConfigured<UIManager>(*root, [&](UIManager& m) {
        m.txt_CashValue = &cashText;
        m.txt_GoldValue = &goldText;
    });
    root->setActive(true);
    EXPECT_EQ(cashText.text, "1800") << "a new player starts with 1800 cash";
    EXPECT_EQ(goldText.text, "10");
    EXPECT_EQ(store->getInt("firsttime"), 1);

    Keyboard& keys = engine.install(std::make_unique<Keyboard>());
    // The keyboard has to be told when a frame begins so that it can tell a new press from a held
    // key.
    engine.addStageHandler(FrameStage::Input, [&keys] { keys.beginFrame(); });
    // One press held for a frame and then released must credit once: 1,800 + 1,000,000 cash and 10
    // + 1,000,000 gold.
    keys.keyDown("C");
    play(1);
    keys.keyUp("C");
    play(1);
    EXPECT_EQ(store->getInt("Dollars"), 1'001'800);
    EXPECT_EQ(goldText.text, "1000010");
    (void)ui;
}

TEST_F(MenuNavigationTest, AFirstMenuStartOnKeptSettingsLeavesTheStoredCashAlone) {
    // Cash is stored but the "firsttime" mark is not. The start must set the mark without
    // overwriting the 300 with the new player's 1800.
    store->setInt("Dollars", 300);
    UIManager& ui = buildMenu();
    EXPECT_EQ(store->getInt("firsttime"), 1);
    EXPECT_EQ(store->getInt("Dollars"), 300);
    (void)ui;
}

TEST_F(MenuNavigationTest, TheSingletonFindsTheSceneManagerOrMakesOne) {
    EXPECT_EQ(UIManager::Instance()->gameObject().name(), "UIManager") << "none in the scene: a new object";
    UIManager* made = UIManager::Instance();
    EXPECT_EQ(UIManager::Instance(), made) << "served from its slot afterwards";
    engine.world().destroy(made->gameObject());
    // The frame lets the destroyed object go, so that the next lookup has to find the menu's own
    // manager and not the one made earlier.
    play(1);
    UIManager& ui = buildMenu();
    EXPECT_EQ(UIManager::Instance(), &ui) << "a destroyed instance counts as absent";
}

}  // namespace
}  // namespace aegis::game

namespace aegis::game {
namespace {

TEST_F(MenuNavigationTest, TheSidePanelToggleRemembersItsStateAndIgnoresOddValues) {
    GameObject& panel = element(*canvas, "MainPanel", {300, 300});
    GameObject& menuObject = element(*canvas, "MainMenuLogic", {10, 10});
    auto& menu = addConfigured<UIMain>(menuObject, [&](UIMain& m) { m.Main_Panel = &panel; });
    // The click decides by the stored value and not by whether the panel is visible: with nothing
    // stored it opens the panel and writes 1, with 1 it closes it and writes 0.
    menu.mainPanelClick();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(store->getInt("panel_open"), 1);
    menu.mainPanelClick();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(store->getInt("panel_open"), 0);
    store->setInt("panel_open", 7);
    menu.mainPanelClick();
    EXPECT_FALSE(panel.activeSelf()) << "any other stored value leaves the panel alone";
    EXPECT_EQ(store->getInt("panel_open"), 7);
}

TEST_F(MenuNavigationTest, ADecorationTurnsByItsDegreesEveryFrameWhateverTheFrameTime) {
    GameObject& fan = engine.world().createObject("Fan");
    auto& rotate = fan.addComponent<Rotate>();
    rotate.axis = Axis::Z_axis;
    rotate.speed = 3.0f;
    // Twenty frames at 3 degrees each make 60, although the two runs last 0.33 s and 0.08 s. A
    // turn scaled by frame time would give different angles for them.
    play(10, 1.0f / 30.0f);
    play(10, 1.0f / 120.0f);
    EXPECT_NEAR(fan.localEulerAngles().z, 60.0f, 0.01f);
    EXPECT_NEAR(fan.localEulerAngles().x, 0.0f, 0.01f);
}

}  // namespace
}  // namespace aegis::game

namespace aegis::game {
namespace {

// A manager that keeps the base behaviour of the single-instance base, as the store's will.
class KeptManager : public Singleton<KeptManager> {
public:
    static constexpr std::string_view singletonName = "KeptManager";
    // The instance is claimed on waking, so the first component to wake holds the place and a
    // later one finds it taken.
    void awake() override { claimInstance(); }
};

TEST_F(MenuNavigationTest, TheBaseKeepsTheFirstInstanceAcrossLoadsAndRemovesASecond) {
    GameObject& first = engine.world().createObject("First");
    KeptManager& kept = first.addComponent<KeptManager>();
    GameObject& second = engine.world().createObject("Second");
    second.addComponent<KeptManager>();
    EXPECT_TRUE(first.survivesLoads());
    // The duplicate is gone as soon as it has been added, without a frame in between, so code that
    // adds a second one must not go on using its object.
    EXPECT_FALSE(second.alive()) << "a duplicate removes its own object";
    EXPECT_EQ(KeptManager::Instance(), &kept);
}

}  // namespace
}  // namespace aegis::game
