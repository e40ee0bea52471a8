// The menu's prompts on small scenes: the privacy notice's schedule and its accept, the stand-alone
// rating reminder, the privacy pages, and the rule that only one prompt is on screen at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/web_address.h"
#include "engine/ui/text.h"
#include "game/menu/policy_pop_up.h"
#include "game/menu/policy_ui.h"
#include "game/menu/rate_us_popup.h"
#include "game/menu/ui_main.h"
#include "tests/game/menu_test_scene.h"

namespace aegis::game {
namespace {

using testing::MenuTest;

// Sets up the privacy notice and the rating reminder on a bare canvas with a headless application,
// whose list of opened addresses the tests read. Both prompts keep static state that outlives a
// test, so the constructor resets it.
class PromptTest : public MenuTest {
protected:
    PromptTest() {
        application = &installApplication(engine, /*headless=*/true);
        PolicyPopUp::PopUpEnablingCounter = 0;  // a run of the game starts at 0
        // A reference left from an earlier test could make a new reminder take itself for a
        // duplicate and remove its own object.
        RateUS_Popup::instance.reset();
    }

    // A notice template under the canvas, hidden as the scene keeps it, and the prompt's object.
    PolicyPopUp& privacyPrompt() {
        notice = &element(*canvas, "Notice", {600, 300});
        notice->addComponent<Image>();
        notice->setActive(false);
        promptObject = &engine.world().createObject("PrivacyPrompt");
        // Kept off until the notice is set. The tests then switch the object on themselves, and
        // each switch-on counts as one showing.
        promptObject->setActive(false);
        return addConfigured<PolicyPopUp>(*promptObject, [&](PolicyPopUp& p) { p.popUp = notice; });
    }

    // The copies of the notice shown under the canvas (the template itself stays hidden).
    int noticesShown() const {
        int shown = 0;
        // Copies carry the "(Clone)" suffix, which tells them from the template of the same name.
        // Only direct children of the canvas are looked at.
        for (const auto& child : canvas->children())
            if (child->name() == "Notice(Clone)" && child->activeInHierarchy()) ++shown;
        return shown;
    }

    // The message lies beside the panel and not inside it. The owner is already active, so the
    // reminder starts running, and its wait with it, as soon as it is configured.
    RateUS_Popup& ratingPanel(GameObject& owner) {
        GameObject& panel = element(owner, "Panel");
        panel.setActive(false);
        GameObject& message = element(owner, "Message");
        Text& text = message.addComponent<Text>();
        return addConfigured<RateUS_Popup>(owner, [&](RateUS_Popup& r) {
            r.popUp = &panel;
            r.textObject = &text;
        });
    }

    Application* application = nullptr;
    GameObject* notice = nullptr;
    GameObject* promptObject = nullptr;
    UIMain* menuScreen = nullptr;
};

TEST_F(PromptTest, ThePrivacyNoticeIsDueOnTheFirstFifthAndNinthShowing) {
    PolicyPopUp& prompt = privacyPrompt();
    struct Showing {
        int number;
        bool due;
        int counterAfter;
    };
    // The counter runs 0, 1, 2, 3 and back to 0, and the notice is due when a showing finds it at
    // 0. The fourth showing wraps it from 3 to 0, which makes the fifth due, and the eighth does
    // the same for the ninth.
    const Showing showings[] = {{1, true, 1},  {2, false, 2}, {3, false, 3}, {4, false, 0}, {5, true, 1},
                                {6, false, 2}, {7, false, 3}, {8, false, 0}, {9, true, 1},  {10, false, 2}};
    for (const Showing& s : showings) {
        SCOPED_TRACE(s.number);
        promptObject->setActive(true);
        play(1);
        EXPECT_EQ(noticesShown(), s.due ? 1 : 0);
        EXPECT_EQ(PolicyPopUp::PopUpEnablingCounter, s.counterAfter);
        EXPECT_EQ(prompt.noticeShown(), s.due);
        prompt.Close();  // the player answers "later"; the next due occasion asks again
        promptObject->setActive(false);
        play(1);
        EXPECT_EQ(noticesShown(), 0);
    }
    // No parent was set in the set-up, so the prompt had to find the canvas itself.
    EXPECT_EQ(prompt.popUpParent.get(), canvas) << "found as the scene's first interface root";
    EXPECT_FALSE(store->hasKey("PolicyAgreed")) << "closing is not agreeing";
}

TEST_F(PromptTest, APlayerWhoAcceptedThePrivacyPolicyIsNotAskedAgain) {
    PolicyPopUp& prompt = privacyPrompt();
    promptObject->setActive(true);
    play(1);
    ASSERT_EQ(noticesShown(), 1);
    prompt.Agree();
    play(1);
    EXPECT_EQ(noticesShown(), 0);
    EXPECT_FLOAT_EQ(store->getFloat("PolicyAgreed", 0.0f), 1.0f);
    // These nine showings include the fifth and ninth, which would be due by the schedule if the
    // stored agreement did not come first.
    for (int showing = 2; showing <= 10; ++showing) {
        promptObject->setActive(false);
        promptObject->setActive(true);
        play(1);
        EXPECT_EQ(noticesShown(), 0) << "showing " << showing;
    }
    // The 1 was left by the first showing. The agreement is checked before the counter moves, so
    // the later showings do not change it.
    EXPECT_EQ(PolicyPopUp::PopUpEnablingCounter, 1) << "once agreed the schedule stands still";
}

TEST_F(PromptTest, TheRatingPanelWaitsForASecondRunAndForItsTurn) {
    struct Case {
        const char* what;
        int playedOnce, rated;
        bool menuReminderUp;
        bool shown;
        int playedOnceAfter;
    };
    const Case cases[] = {
        {"first run: only marks the game as played", 0, 0, false, false, 1},
        {"a later run, not rated: the panel", 1, 0, false, true, 1},
        {"rated: never", 1, 1, false, false, 1},
        {"the main menu's reminder on screen: not now", 1, 0, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->setInt("isPlayedOnce", c.playedOnce);
        store->setInt("isRated", c.rated);
        PolicyPopUp::PopUpEnablingCounter = 0;
        // The menu's own reminder must be up before the stand-alone one finishes its wait, since
        // that is when the reminder looks for another prompt on screen.
        if (c.menuReminderUp) {
            UIManager& menu = buildMenu();
            (void)menu;
            menuScreen = &root->addComponent<UIMain>();
            menuScreen->OnRateUs();
        }
        GameObject& owner = engine.world().createObject("RateUsPrompt");
        RateUS_Popup& reminder = ratingPanel(owner);
        ASSERT_EQ(RateUS_Popup::instance.get(), &reminder);
        play(20);  // 0.67 s
        EXPECT_FALSE(reminder.panelShown()) << "not before a second";
        // Together with the 20 frames before, this makes 35 frames or 1.17 s, just past the
        // one-second wait.
        play(15);
        EXPECT_EQ(reminder.panelShown(), c.shown);
        EXPECT_EQ(store->getInt("isPlayedOnce", 0), c.playedOnceAfter);
        // The old reminder has to be gone before the next case adds one, or the new one would
        // count as a duplicate and remove itself.
        engine.world().destroy(owner);
        if (menuScreen) engine.world().destroy(*root);
        // The component went with the menu's root. Without this reset the next case would try to
        // destroy that root a second time.
        menuScreen = nullptr;
        play(1);
    }
}

TEST_F(PromptTest, RateNowOpensTheStorePageAndSilencesTheReminder) {
    store->setInt("isPlayedOnce", 1);
    GameObject& owner = engine.world().createObject("RateUsPrompt");
    RateUS_Popup& reminder = ratingPanel(owner);
    // One frame is enough for the text to be filled in, and well short of the second after which
    // the panel would open by itself.
    play(1);
    EXPECT_NE(reminder.textObject->text.find("Please take a moment to rate \n"), std::string::npos);
    reminder.btnNoClick();
    // No frame runs in this loop, so the panel opens through the count of calls alone: the fourth
    // shows it, and after "later" the count starts over, so the eighth does too.
    for (int call = 1; call <= 8; ++call) {
        reminder.CheckRateUS();
        EXPECT_EQ(reminder.panelShown(), call == 4 || call == 8) << "call " << call;
        reminder.btnNoClick();
    }
    EXPECT_FALSE(store->hasKey("isRated")) << "\"later\" stores nothing";
    // Four more calls bring the panel up once more, as the twelfth call in all, ready for the
    // rating button.
    reminder.CheckRateUS();
    reminder.CheckRateUS();
    reminder.CheckRateUS();
    reminder.CheckRateUS();
    ASSERT_TRUE(reminder.panelShown());
    reminder.btnRateClick();
    EXPECT_FALSE(reminder.panelShown());
    EXPECT_EQ(store->getInt("isRated", 0), 1);
    ASSERT_EQ(application->openedAddresses().size(), 1u);
    EXPECT_EQ(application->openedAddresses()[0], application->storePageAddress());
    // Eight calls would reach the panel's turn twice, so this shows that the stored rating is
    // checked before the panel is opened.
    for (int call = 0; call < 8; ++call) reminder.CheckRateUS();
    EXPECT_FALSE(reminder.panelShown());

    // A second reminder (the menu scene loaded again) removes itself and the first lives on.
    GameObject& copy = engine.world().createObject("RateUsPrompt2");
    // The first reminder still holds the instance, so this one gives up its own object and must
    // not replace the reference.
    ratingPanel(copy);
    play(1);
    EXPECT_EQ(RateUS_Popup::instance.get(), &reminder);
    EXPECT_EQ(engine.world().find("RateUsPrompt2"), nullptr);
}

TEST_F(PromptTest, PrivacyButtonsOpenTheirAccountsPages) {
    GameObject& o = engine.world().createObject("Buttons");
    PolicyUI& policy = o.addComponent<PolicyUI>();
    policy.PrivacyPolicyBtn();
    EXPECT_TRUE(application->openedAddresses().empty()) << "None opens nothing";
    std::vector<std::string> expected;
    // The numbers 1 to 9 cover the accounts after None. Each expected page comes from the same
    // lookup as the button's, so the test checks that the button opens the page of the account set
    // on it, and that this page is an address that can be opened.
    for (int account = 1; account <= 9; ++account) {
        policy.accountName = static_cast<Accounts>(account);
        policy.PrivacyPolicyBtn();
        expected.emplace_back(privacyPageOf(policy.accountName));
        EXPECT_TRUE(isOpenableWebAddress(expected.back())) << account;
    }
    o.addComponent<PolicyUIButton>().PrivacyPolicyBtn();
    expected.emplace_back(gamePrivacyPage);
    // Compares the whole list, so order and number count as well: nine account pages, then the
    // game's own page, and nothing from the first press with None.
    EXPECT_EQ(application->openedAddresses(), expected);
    // A number outside the list can reach the lookup through a cast, and must give an empty
    // address rather than another account's page.
    EXPECT_EQ(privacyPageOf(static_cast<Accounts>(42)), "") << "outside the list: nothing";
}

}  // namespace
}  // namespace aegis::game
