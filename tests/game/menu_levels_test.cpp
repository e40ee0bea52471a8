// The level selection: one button per campaign level, opened from the stored progress, the chosen
// level stored 0-based, and the pulsing mark on the next level to play.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/menu/campaign_record.h"
#include "game/menu/level_btn_controller.h"
#include "game/menu/ui_level_selection.h"
#include "game/state/globals.h"
#include "tests/game/menu_test_scene.h"

namespace aegis::game {
namespace {

// Builds a level selection inside the test menu and reads its entries by 0-based index. Stored
// progress has to be written before build, because the screen takes its open levels from it while
// it starts up.
class LevelSelectionTest : public testing::MenuTest {
protected:
    // Makes one hidden template entry with its button, glow, lock and progress mark, a campaign of
    // levelCount missions, and the selection that turns both into entries. Two frames then run so
    // that the entries exist when the reference is returned.
    UILevelSelection& build(int levelCount) {
        buildMenu();
        GameObject& screen = levels->gameObject();
        GameObject& templ = element(screen, "Template", {200, 120});
        // Inactive while its parts are still being wired, and afterwards a hidden pattern rather
        // than a level of its own.
        templ.setActive(false);
        templ.addComponent<Image>();
        Button& button = templ.addComponent<Button>();
        GameObject& selected = element(templ, "Selected", {200, 8});
        Image& glow = selected.addComponent<Image>();
        GameObject& locked = element(templ, "Locked", {40, 40});
        GameObject& progress = element(templ, "Progress", {40, 40});
        // The pulsing mark sits under Progress, so hiding Progress hides the mark with it.
        GameObject& next = element(progress, "Next", {40, 40});
        next.addComponent<Image>();
        next.addComponent<LevelBtnAnimationController>();
        auto& mark = progress.addComponent<LevelBtnController>();
        mark.selectedCircle = &next;
        auto& item = templ.addComponent<ItemGameLevel>();
        item.btn_Level = &button;
        item.img_Selected = &glow;
        item.pnl_Locked = &locked;
        auto campaign = std::make_shared<CampaignRecord>();
        for (int k = 0; k < levelCount; ++k) campaign->levels.push_back({"Mission " + std::to_string(k + 1)});
        auto& selection = addConfigured<UILevelSelection>(screen, [&](UILevelSelection& s) {
            s.campaign = campaign;
            s.item_Level = &item;
            // This button shares the name "Next" with the pulsing mark, but it hangs directly
            // under the screen, so the path "Progress/Next" below an entry does not reach it.
            GameObject& nextButton = element(screen, "Next", {200, 60});
            nextButton.addComponent<Image>();
            s.btn_Next = &nextButton.addComponent<Button>();
        });
        play(2);
        return selection;
    }
    // The bounds-checked at() makes a wrong index throw instead of reading past the entries.
    ItemGameLevel& entry(const UILevelSelection& s, int index) const { return *s.ref_levels.at(index); }
    bool open(const UILevelSelection& s, int index) const { return entry(s, index).btn_Level->interactable(); }
    bool glowing(const UILevelSelection& s, int index) const { return entry(s, index).img_Selected->enabled(); }
    // Asks for the state in the hierarchy, so a mark that is switched on under a hidden Progress
    // does not count as shown.
    bool marked(const UILevelSelection& s, int index) const {
        return entry(s, index).gameObject().find("Progress/Next")->activeInHierarchy();
    }
};

TEST_F(LevelSelectionTest, OneButtonPerCampaignLevelOpenedInOrderFromTheStoredCount) {
    struct Case {
        int stored;  // "TotalLevelClear"
        int opened;
    };
    // The stored count is how many levels are open from the start of the list: 3 opens indices 0
    // to 2, and 25 opens all seven without reaching past the end.
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{25, 7}}) {
        // Each round writes per-level flags such as "Level 1" to the store; they must not open
        // levels in the next round.
        store->deleteAll();
        store->setInt("TotalLevelClear", c.stored);
        UILevelSelection& s = build(7);
        ASSERT_EQ(s.levelCount(), 7);
        ASSERT_EQ(s.ref_levels.size(), 7u);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(open(s, k), k < c.opened) << "stored " << c.stored << ", level " << k;
        EXPECT_FALSE(s.btn_Next->interactable()) << "nothing chosen yet";
        EXPECT_EQ(store->getInt("Level 1"), 1) << "the first level is always open";
        // The old menu has to be gone before the next round builds another one on the same canvas,
        // and the frame lets the removal finish.
        engine.world().destroy(*root);
        play(1);
    }
}

TEST_F(LevelSelectionTest, ALevelUnlockedByItsOwnFlagOpensToo) {
    store->setInt("TotalLevelClear", 1);
    // The flag names count from 1 and the entries from 0, so "Level 2" opens index 1. The count of
    // 1 alone would open index 0 only, and index 2 stays closed because a flag opens its own level
    // and not those after it.
    store->setInt("Level 2", 1);  // what a mission's end writes for the level after it
    UILevelSelection& s = build(4);
    EXPECT_TRUE(open(s, 1));
    EXPECT_FALSE(open(s, 2));
}

TEST_F(LevelSelectionTest, ChoosingStoresTheZeroBasedIndexAndMovesTheGlow) {
    store->setInt("TotalLevelClear", 5);
    UILevelSelection& s = build(10);
    EXPECT_FALSE(store->hasKey("SelectedLevel")) << "showing the screen chooses nothing";
    // Two choices in a row show that the later one replaces the earlier: the glow leaves index 3
    // and the stored index becomes 1.
    s.InitLevelItem(entry(s, 3));
    s.InitLevelItem(entry(s, 1));
    // The default of -1 keeps a missing key from looking like index 0, which is a valid choice.
    EXPECT_EQ(store->getInt("SelectedLevel", -1), 1) << "level 2 is index 1 of the mission's list";
    for (int k = 0; k < 10; ++k) EXPECT_EQ(glowing(s, k), k == 1) << k;
    EXPECT_TRUE(s.btn_Next->interactable());
}

TEST_F(LevelSelectionTest, ALockedOrMissingLevelCannotBeChosen) {
    store->setInt("TotalLevelClear", 2);
    UILevelSelection& s = build(3);
    // With two of three levels open, 2 is locked, 3 is the first index past the end, and -1 and 9
    // are well outside. A refused choice must store nothing and leave the Next button off.
    for (int bad : {2, 3, -1, 9}) s.selectBtn(bad);
    EXPECT_FALSE(store->hasKey("SelectedLevel"));
    EXPECT_FALSE(s.btn_Next->interactable());
    EXPECT_TRUE(Log::contains("level index 2 is not open"));
}

TEST_F(LevelSelectionTest, TheNextLevelToPlayCarriesThePulsingMark) {
    store->setInt("TotalLevelClear", 3);
    // A stale value on purpose: building the screen has to replace it with 3, the highest open
    // level counted from 1, whose entry is index 2.
    Globals::currentLevelNumber = 1;
    UILevelSelection& s = build(5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(marked(s, k), k == 2) << k;
    EXPECT_EQ(Globals::currentLevelNumber, 3);
    EXPECT_FALSE(entry(s, 3).gameObject().find("Progress")->activeSelf()) << "levels not reached show no progress mark";
}

TEST_F(LevelSelectionTest, NumberedLevelButtonsFollowTheClearedCount) {
    // These buttons read a different key from the selection screen. It counts levels already
    // cleared, so 2 means that level 3 is next: buttons 1 to 3 show and the circle is on 3.
    store->setInt("LevelsCleared", 2);
    GameObject& map = element(*canvas, "Map");
    // The map stays off until each button has its number and circle, because the controllers act
    // on them when they are switched on.
    map.setActive(false);
    std::vector<GameObject*> buttons, circles;
    for (int n = 1; n <= 5; ++n) {
        GameObject& b = element(map, "Button" + std::to_string(n), {50, 50});
        GameObject& circle = element(b, "Circle", {50, 50});
        circle.setActive(false);
        auto& c = b.addComponent<LevelBtnController>();
        c.levelNumber = n;
        c.selectedCircle = &circle;
        buttons.push_back(&b);
        circles.push_back(&circle);
    }
    map.setActive(true);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(buttons[n - 1]->activeSelf(), n <= 3) << n;
        EXPECT_EQ(circles[n - 1]->activeSelf(), n == 3) << n;
    }
    EXPECT_EQ(Globals::currentLevelNumber, 3);
}

TEST_F(LevelSelectionTest, ThePulseSwingsBetweenFullAndThreeTenthsInAboutHalfASecond) {
    GameObject& pulse = element(*canvas, "Pulse", {40, 40});
    pulse.setActive(false);
    Image& picture = pulse.addComponent<Image>();
    pulse.addComponent<LevelBtnAnimationController>();
    pulse.setActive(true);
    // Counts frames until the alpha equals the target exactly, so the pulse has to land on its end
    // values and not just pass them. The limit of 200 frames turns a pulse that misses them into a
    // failed check instead of an endless loop.
    auto seconds = [&](float target) {
        int frames = 0;
        while (picture.color.a != target && frames < 200) {
            engine.frame(1.0f / 60.0f);
            ++frames;
        }
        return frames / 60.0f;
    };
    // The tolerance of 0.03 s is a little under two frames at 60 a second, enough for where in a
    // frame the swing turns round.
    EXPECT_NEAR(seconds(0.3f), 0.47f, 0.03f);
    EXPECT_NEAR(seconds(1.0f), 0.47f, 0.03f);
    EXPECT_NEAR(seconds(0.3f), 0.47f, 0.03f) << "and on, forever";
    // Switching the object off must end the endless routine, or it would go on running for a
    // hidden mark.
    pulse.setActive(false);
    EXPECT_EQ(pulse.getComponent<LevelBtnAnimationController>()->runningRoutineCount(), 0u);
}

TEST(CampaignRecordTest, ReadsTitlesAndRefusesWhatItCannotUse) {
    const auto parsed =
        parseCampaignRecord(Json::parse(R"({"levels":[{"title":"Warehouse"},{"title":"Depot"}]})"), "c");
    ASSERT_TRUE(parsed) << parsed.error();
    const auto& record = *parsed;
    EXPECT_EQ(record->levels.size(), 2u);
    EXPECT_EQ(record->levels[1].title, "Depot");
    // In order: no levels at all, a level without a title, an empty title, an unknown extra key, a
    // missing "levels" key, and a root that is not an object. Each must be refused with a message,
    // so a misspelt key is reported rather than ignored.
    for (const char* bad : {R"({"levels":[]})", R"({"levels":[{"name":"x"}]})", R"({"levels":[{"title":""}]})",
                            R"({"levels":[{"title":"A","extra":1}]})", R"({"level":[]})", R"([1,2])"}) {
        const auto refused = parseCampaignRecord(Json::parse(bad), "c");
        EXPECT_FALSE(refused) << bad;
        EXPECT_FALSE(refused.error().empty()) << bad;
    }
}

}  // namespace
}  // namespace aegis::game
