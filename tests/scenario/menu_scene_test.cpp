// The shipped menu scene: popups that block the screen beneath, the main menu's prompts and where
// they lead, and the menu's records agreeing with the mission they lead into.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/application.h"
#include "tests/scenario/driver_fixture.h"

namespace aegis::app {
namespace {

class MenuSceneTest : public testing::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        // A fatal failure in the base's SetUp returns from that function alone. This check keeps
        // the script below from running on a game that did not boot.
        if (HasFatalFailure()) return;
        // Tests begin with the menu confirmed as the active scene and 1.2 s of play behind it.
        ASSERT_EQ(play("frames 2\nexpect-scene MainMenu\nwait 1.2\n").exitStatus, 0);
    }
    // Failures here are not fatal, so the test goes on to its later checks. The message tells
    // which script line stopped.
    void expectPlays(const std::string& script) {
        const ScriptResult result = play(script);
        EXPECT_EQ(result.exitStatus, 0) << result.message;
    }
    const Application& application() { return *session->engine().service<Application>(); }
};

// The same press on Play is tried twice, first under the popup and then after its answer, so the
// refusal can be put down to the popup and not to the button.
TEST_F(MenuSceneTest, APopupBlocksTheScreenBeneathUntilItIsAnswered) {
    expectPlays(
        "call /Canvas/Menu/MainMenu UIMain.OnExit\nwait 0.5\n"
        "expect-text /Canvas/Menu/Popup/Description \"Do you want to exit from game?\"\n");
    // Status 1 is a step that did not hold, as opposed to 2 for a line the driver cannot carry
    // out. The message has to name the dimmer as the object in the way.
    const ScriptResult blocked = play("press /Canvas/Menu/MainMenu/Play\n");
    EXPECT_EQ(blocked.exitStatus, 1);
    EXPECT_NE(blocked.message.find("covered by /Canvas/Menu/Dim"), std::string::npos) << blocked.message;
    // Button2 is the popup's "No". The waits let the popup and then the screen change finish
    // before the next step looks at them.
    expectPlays(
        "press /Canvas/Menu/Popup/Buttons/Button2\nwait 0.5\n"
        "press /Canvas/Menu/MainMenu/Play\nwait 0.6\n"
        "expect-field /Canvas/Menu/WeaponSelection UIScreen.visibility true\n");
    EXPECT_FALSE(application().quitRequested()) << "\"No\" keeps the game running";
}

TEST_F(MenuSceneTest, ExitAsksOnlyFromTheMainMenuAndYesQuits) {
    // OnExit is first called while the weapon selection is showing, and a dimmer that blocks
    // nothing proves that no popup came up. Back on the main menu, the real Exit button brings the
    // question, logs the interstitial request, and Button1 answers yes.
    expectPlays(
        "press /Canvas/Menu/MainMenu/Play\nwait 0.6\ncall /Canvas/Menu/MainMenu UIMain.OnExit\nwait 0.5\n"
        "expect-field /Canvas/Menu/Dim CanvasGroup.blocksRaycasts false\n"
        "press /Canvas/Menu/WeaponSelection/BackButton\nwait 0.6\n"
        "press /Canvas/Menu/MainMenu/Exit\nwait 0.5\n"
        "expect-log \"Interstitial requested\"\n"
        "press /Canvas/Menu/Popup/Buttons/Button1\n");
    EXPECT_TRUE(application().quitRequested());
}

// Privacy is asked about twice, first answered no and then yes, so the address can be tied to the
// answer. The rating is accepted and the other games are declined.
TEST_F(MenuSceneTest, OutsidePagesOpenOnlyAfterYes) {
    expectPlays(
        "press /Canvas/Menu/MainMenu/Privacy\nwait 0.5\n"
        "expect-text /Canvas/Menu/Popup/Title \"Confirmation\"\n"
        "press /Canvas/Menu/Popup/Buttons/Button2\nwait 0.5\n");
    EXPECT_TRUE(application().openedAddresses().empty());
    expectPlays(
        "press /Canvas/Menu/MainMenu/Privacy\nwait 0.5\npress /Canvas/Menu/Popup/Buttons/Button1\nwait 0.5\n"
        "press /Canvas/Menu/MainMenu/RateUs\nwait 0.5\n"
        "expect-text /Canvas/Menu/Popup/Title \"Rate Us\"\n"
        "press /Canvas/Menu/Popup/Buttons/Button1\nwait 0.5\n"
        "press /Canvas/Menu/MainMenu/MoreGames\nwait 0.5\n"
        "press /Canvas/Menu/Popup/Buttons/Button2\nwait 0.5\n"
        "expect-field /Canvas/Menu/Dim CanvasGroup.blocksRaycasts false\n");
    // Two yeses and two noes must leave exactly two addresses. It is fatal because the next lines
    // index both, in the order the popups were answered.
    ASSERT_EQ(application().openedAddresses().size(), 2u);
    EXPECT_EQ(application().openedAddresses()[0], "https://operation-aegis.example/privacy");
    EXPECT_EQ(application().openedAddresses()[1], application().storePageAddress());
}

TEST_F(MenuSceneTest, TheRatingReminderComesOnEveryFourthCheck) {
    // Three checks in a row leave the dimmer open; the fourth shows the popup and sets the count
    // back to 0. After SetGameAsRated a further check leaves the count at 0, which shows that a
    // rated game is no longer counted towards a reminder.
    expectPlays(
        "call /Canvas/Menu/MainMenu UIMain.CheckRateUS\ncall /Canvas/Menu/MainMenu UIMain.CheckRateUS\n"
        "call /Canvas/Menu/MainMenu UIMain.CheckRateUS\nwait 0.5\n"
        "expect-field /Canvas/Menu/Dim CanvasGroup.blocksRaycasts false\n"
        "call /Canvas/Menu/MainMenu UIMain.CheckRateUS\nwait 0.5\n"
        "expect-text /Canvas/Menu/Popup/Title \"Rate Us\"\n"
        "expect-field /Canvas/Menu/MainMenu UIMain.rateUScount 0\n"
        "press /Canvas/Menu/Popup/Buttons/Button2\nwait 0.5\n"
        "call /Canvas/Menu/MainMenu UIMain.SetGameAsRated\n"
        "call /Canvas/Menu/MainMenu UIMain.CheckRateUS\n"
        "expect-field /Canvas/Menu/MainMenu UIMain.rateUScount 0\n"
        "expect-pref isRated 1\n");
}

TEST_F(MenuSceneTest, MoreGamesChoicesAskOnThePopupAloneAndAnyOtherChoiceGoesToTheMissions) {
    // Choice 2 shows the popup with the dimmer at alpha 0, unlike the popups of the main menu.
    // Button1 opens the page but leaves the popup standing, so Button2 is needed to close it.
    // Choice 0 skips the question and leads to the level selection.
    expectPlays(
        "call /Canvas/Menu UIManager.MoreGamesGame 2\nwait 0.5\n"
        "expect-text /Canvas/Menu/Popup/Title \"Great!!\"\n"
        "expect-text /Canvas/Menu/Popup/Description "
        "\"Would you like to download 'Mountain Sniper Ops' from our playstore?\"\n"
        "expect-field /Canvas/Menu/Dim CanvasGroup.alpha 0\n"
        "press /Canvas/Menu/Popup/Buttons/Button1\nwait 0.5\n"
        "expect-field /Canvas/Menu/Popup CanvasGroup.alpha 1\n"
        "press /Canvas/Menu/Popup/Buttons/Button2\nwait 0.5\n"
        "expect-field /Canvas/Menu/Popup CanvasGroup.alpha 0\n"
        "call /Canvas/Menu UIManager.MoreGamesGame 0\nwait 0.6\n"
        "expect-field /Canvas/Menu/LevelSelection UIScreen.visibility true\n");
    // One address in the whole run: Button2 and choice 0 opened none.
    ASSERT_EQ(application().openedAddresses().size(), 1u);
    EXPECT_EQ(application().openedAddresses()[0], application().storePageBase() + "com.aegisstudio.mountainsniper");
}

// The level buttons and the store's weapons stand for the mission's own lists.
TEST(MenuRecordsTest, TheCampaignAndTheStoreMatchTheMissionTheyLeadInto) {
    const std::filesystem::path content = std::filesystem::path(AEGIS_SOURCE_DIR) / "content";
    // Reads the shipped files straight from the source folder, with no game running. A missing or
    // malformed file makes parse throw, which fails the test.
    const auto read = [&](const char* file) { return nlohmann::json::parse(std::ifstream(content / file)); };
    const auto campaign = read("menu/campaign.json");
    const auto mission = read("prefabs/levels/mission.json");
    const auto menu = read("scenes/main_menu.json");

    // Both lists stay null when the walk meets no matching component, and the is_array checks
    // below turn that into a clear failure.
    nlohmann::json levels, weaponList;
    std::vector<nlohmann::json> storeWeapons;
    // Goes through an object and then its children, depth first. It is a std::function because the
    // lambda has to call itself by name. Objects without components or children get an empty array
    // and are simply passed through.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            const auto fields = component.value("fields", nlohmann::json::object());
            if (component["type"] == "GameController") levels = fields["levels"];
            if (component["type"] == "PlayerWeapons") weaponList = fields["weaponList"];
            if (component["type"] == "Weapon") storeWeapons.push_back(fields);
        }
        for (const auto& child : object.value("children", nlohmann::json::array())) walk(child);
    };
    // The mission file is a single root object, while the scene file holds a list of roots, hence
    // the loop for the menu. Both walks fill the same variables.
    walk(mission);
    for (const auto& root : menu["objects"]) walk(root);

    ASSERT_TRUE(levels.is_array());
    EXPECT_EQ(campaign["levels"].size(), levels.size()) << "one level button per level of the mission";
    ASSERT_TRUE(weaponList.is_array());
    ASSERT_FALSE(storeWeapons.empty());
    EXPECT_EQ(storeWeapons.size(), weaponList.size()) << "every weapon of the mission is on sale";
    // Stays false when no weapon has index 1, so a missing default weapon fails just like one that
    // costs money.
    bool freeDefault = false;
    // Prices by currency (0 cash, 1 gold): every weapon for sale has one, and no two of a currency
    // cost the same.
    std::map<int, std::set<int>> prices;
    int forSale = 0;
    for (const auto& weapon : storeWeapons) {
        const int index = weapon["weaponIndex"];
        // The range is checked fatally before the index is used on the mission's list.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(weaponList.size()));
        EXPECT_EQ(weapon["record"], weaponList[index]) << "the store's record is the weapon the mission equips";
        if (index == 1) freeDefault = !weapon["isWeaponPurchaseable"].get<bool>();
        // Free weapons have been matched with the mission by now, but are left out of the price
        // checks and the count.
        if (!weapon["isWeaponPurchaseable"].get<bool>()) continue;
        ++forSale;
        // A missing price reads as 0 and fails the next check. A missing purchase type reads as 0,
        // so it counts as cash.
        const int price = weapon.value("weaponPrice", 0);
        EXPECT_GT(price, 0) << weapon["record"] << " is for sale at no price";
        // A set keeps equal prices once. Two cash weapons at 500 and a gold one at 20 leave sets
        // of one and one, in total 2 against 3 for sale, and the last check fails. The same number
        // in both currencies is allowed.
        prices[weapon.value("purchaseType", 0)].insert(price);
    }
    EXPECT_TRUE(freeDefault) << "weapon 1, the first-run default, is free and owned";
    // Exactly two keys: this also fails if a weapon names a third currency, which the sum below
    // would leave out.
    EXPECT_EQ(prices.size(), 2u) << "weapons are sold for cash and for gold";
    EXPECT_EQ(static_cast<int>(prices[0].size() + prices[1].size()), forSale) << "two weapons share a price";
}

}  // namespace
}  // namespace aegis::app
