/*
 * Handles the main menu's buttons: links, rating and exit ask through a two-button popup, rewards
 * go through a video offer, and play and settings change screen. awake binds the buttons and
 * schedules the rating reminder. Popups share OnNo as their closing step, so an answer that keeps
 * the game running calls it. For rewards, offerVideo shows a notice when no video can be offered;
 * otherwise its callback credits the gift, refreshes the shown values and reports the amounts.
 */
#include "game/menu/ui_main.h"

#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "engine/store/settings_store.h"
#include "game/ads/ads_manager.h"
#include "game/ads/reward_callback.h"
#include "game/menu/external_links.h"
#include "game/menu/menu_rewards.h"
#include "game/menu/rating_reminders.h"
#include "game/menu/ui_manager.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
namespace {

constexpr float rateReminderDelay = 1.0f;

// The listener keeps a reference to the menu, so the menu must live as long as the button can be
// pressed. An unset button is skipped.
void bind(const Ref<Button>& button, UIMain& menu, void (UIMain::*handler)()) {
    if (button) button->onClick.addListener([&menu, handler] { (menu.*handler)(); });
}

void showInterstitial() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(false);
}

UIManager* manager() { return UIManager::Instance(); }

// The two-button confirmations of the main menu: "Yes" does `yes`, "No" does `no`.
void confirm(PopupInEffects effect, const std::string& title, const std::string& description, std::function<void()> yes,
             std::function<void()> no) {
    // With no manager no popup is shown, and neither `yes` nor `no` runs.
    if (UIManager* ui = manager())
        ui->ShowPopup(effect, UIPopupType::TwoButtonPopup, title, description,
                      {{"Yes", std::move(yes)}, {"No", std::move(no)}});
}

}  // namespace

void UIMain::awake() {
    bind(btn_PrivacyPolicy, *this, &UIMain::OnPrivacyPolicy);
    bind(btn_MoreGames, *this, &UIMain::OnMoreGame);
    bind(btn_RateUs, *this, &UIMain::OnRateUs);
    bind(btn_Setting, *this, &UIMain::OnSetting);
    bind(btn_DailyBonus, *this, &UIMain::OnDailyBonus);
    bind(btn_FreeCash, *this, &UIMain::OnFreeCash);
    bind(btn_Exit, *this, &UIMain::OnExit);
    bind(btn_Play, *this, &UIMain::OnPlay);
    // Taken now and kept, so the delayed check uses the answer from when the menu woke and not one
    // changed during the wait.
    playedBefore_ = playedBeforeThisVisit();
    invoke(&UIMain::Defaultpopup, rateReminderDelay);
}

void UIMain::start() {
    // Only 0 is replaced, so another value already stored is left as it is.
    if (GameConfiguration::GetIntegerGameKeyValue(StoredKeys::firstTimeDailyBonusKey) == 0)
        GameConfiguration::SetIntegerGameKeyValue(StoredKeys::firstTimeDailyBonusKey, 1);
}

void UIMain::Defaultpopup() {
    if (entryReminderDue(playedBefore_)) remindToRate();
}

void UIMain::remindToRate() {
    // Avoids opening a second reminder over one already showing; the entry check and CheckRateUS
    // both pass through here.
    if (!aRatingReminderIsOnScreen(world())) OnRateUs();
}

void UIMain::OnNo() {
    // Cleared whichever popup is closed this way, not just the rating one.
    rateUsShown_ = false;
    GameConfiguration::PlayButtonSound();
    if (UIManager* ui = manager()) ui->DismissPopup();
}

void UIMain::OnPrivacyPolicy() {
    GameConfiguration::PlayButtonSound();
    confirm(
        PopupInEffects::Top, "Confirmation", "Do you want to review our privacy policy?",
        [this] {
            openWebPage(link_PrivacyPolicy);
            OnNo();
        },
        [this] { OnNo(); });
}

void UIMain::OnMoreGame() {
    GameConfiguration::PlayButtonSound();
    confirm(
        PopupInEffects::Bottom, "Confirmation", "Do you want to play more games from our store?",
        [this] {
            openWebPage(link_MoreGames);
            OnNo();
        },
        [this] {
            OnNo();
            // Shown after OnNo has dismissed the popup, and only when the player declines.
            showInterstitial();
        });
}

void UIMain::OnRateUs() {
    GameConfiguration::PlayButtonSound();
    confirm(
        PopupInEffects::Right, "Rate Us",
        "Please take a moment to rate " + std::string(Application::productName()) + " game?",
        [this] {
            openOwnStorePage();
            OnNo();
        },
        [this] { OnNo(); });
    rateUsShown_ = true;
}

void UIMain::OnExit() {
    UIManager* ui = manager();
    // Exit is offered from the main menu alone; on another screen the press does nothing, not even
    // a sound.
    if (!ui || ui->GetActiveScreen() != UIScreenType::MainMenu) return;
    GameConfiguration::PlayButtonSound();
    showInterstitial();
    confirm(
        PopupInEffects::Left, "Confirmation", "Do you want to exit from game?",
        [] {
            if (Application* app = Engine::current().service<Application>()) app->quit();
        },
        [this] { OnNo(); });
}

void UIMain::OnSetting() {
    GameConfiguration::PlayButtonSound();
    if (UIManager* ui = manager()) ui->GoToScreen(UIScreenType::Settings);
    showInterstitial();
}

void UIMain::OnPlay() {
    UIManager* ui = manager();
    if (!ui) return;
    ui->GoToScreen(UIScreenType::WeaponSelection);
    ui->SetWeaponSelection(true);
}

void UIMain::notice(const std::string& title, const std::string& message) {
    if (UIManager* ui = manager())
        ui->ShowPopup(UIPopupType::OneButtonPopup, title, message, {{"OK", [this] { OnNo(); }}});
}

void UIMain::offerVideo(const char* what, std::function<void()> pay) {
    // `pay` is handed to the reward callback and is not run here; a false return means no video
    // was offered, and the notice takes its place.
    if (!AdsManager::OfferRewardedVideo(RewardCallback(*this, what, std::move(pay))))
        notice("No Video", "No video is ready right now. Please try again in a moment.");
}

void UIMain::OnFreeCash() {
    GameConfiguration::PlayButtonSound();
    offerVideo("free cash", [this] { payFreeCash(); });
}

void UIMain::OnDailyBonus() {
    GameConfiguration::PlayButtonSound();
    const auto* store = engine().service<SettingsStore>();
    // Checked before the offer, so the player does not watch a video for a bonus already collected
    // today.
    if (store && !dailyBonusDue(*store, todayNumber())) {
        notice("Daily Bonus", "You have collected today's bonus. Come back tomorrow for the next one!");
        return;
    }
    offerVideo("daily bonus", [this] { payDailyBonus(); });
}

void UIMain::payFreeCash() {
    auto* store = engine().service<SettingsStore>();
    if (!store) return;
    // The 0 is the gold, which free cash does not give. No day is passed, unlike in payDailyBonus,
    // where the claim belongs to a date.
    creditGift(*store, freeCashReward, 0);
    if (UIManager* ui = manager()) ui->UpdateValues();
    notice("Free Cash", "You received " + std::to_string(freeCashReward) + " cash.");
}

void UIMain::payDailyBonus() {
    auto* store = engine().service<SettingsStore>();
    if (!store) return;
    // Claimed on the day the video paid, which may be past midnight of the day it was offered.
    creditGift(*store, dailyBonusCash, dailyBonusGold, todayNumber());
    // Refreshed after the credit, so that the values shown can include the gift.
    if (UIManager* ui = manager()) ui->UpdateValues();
    notice("Daily Bonus", "You received " + std::to_string(dailyBonusCash) + " cash and " +
                              std::to_string(dailyBonusGold) + " gold. See you tomorrow!");
}

void UIMain::CheckRateUS() {
    if (checkReminderDue(rateUScount, displayPopupAfter)) remindToRate();
}

void UIMain::SetGameAsRated() { GameConfiguration::SetIntegerGameKeyValue(isRated, 1); }

void UIMain::mainPanelClick() {
    // The stored value, not the panel's own state, decides the toggle: 1 hides the panel and
    // stores 0, 0 shows it and stores 1, and other values change nothing.
    const int open = GameConfiguration::GetIntegerGameKeyValue(StoredKeys::panelOpenKey);
    if (open == 1) {
        if (Main_Panel) Main_Panel->setActive(false);
        GameConfiguration::SetIntegerGameKeyValue(StoredKeys::panelOpenKey, 0);
    } else if (open == 0) {
        if (Main_Panel) Main_Panel->setActive(true);
        GameConfiguration::SetIntegerGameKeyValue(StoredKeys::panelOpenKey, 1);
    }
}

}  // namespace aegis::game
