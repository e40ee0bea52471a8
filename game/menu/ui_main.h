#pragma once
// The main-menu screen: play, settings and exit, the outside pages behind a confirmation, the
// rating reminder, the daily bonus and free cash, and the collapsible side panel.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "game/state/stored_keys.h"

namespace aegis::game {

class UIMain : public Component {
public:
    static constexpr std::string_view isRated = StoredKeys::isRatedKey;
    static constexpr std::string_view isPlayedOnce = StoredKeys::isPlayedOnceKey;

    Ref<Button> btn_PrivacyPolicy, btn_MoreGames, btn_RateUs, btn_Setting, btn_DailyBonus, btn_FreeCash, btn_Exit,
        btn_Play;
    Ref<GameObject> mainmenutext;
    Ref<GameObject> Main_Panel;
    std::string link_PrivacyPolicy;
    std::string link_MoreGames;
    int displayPopupAfter = 3;
    int rateUScount = 0;
    // What a watched video pays: FREE CASH at any time, DAILY BONUS once a calendar day.
    int freeCashReward = 300;
    int dailyBonusCash = 250;
    int dailyBonusGold = 2;

    void OnPrivacyPolicy();
    void OnMoreGame();
    void OnRateUs();
    void OnSetting();
    void OnDailyBonus();
    void OnFreeCash();
    void OnExit();
    void OnPlay();
    void OnNo();

    void CheckRateUS();
    void SetGameAsRated();
    void mainPanelClick();

    void awake() override;
    void start() override;

    // The "Rate Us" popup is on screen (shown by the reminder or the button, not yet answered).
    bool ratingReminderShown() const { return rateUsShown_; }

private:
    // The reminders that come by themselves: only when no other prompt is on screen.
    void remindToRate();
    bool playedBefore_ = false;  // read when created (see rating_reminders.h)
    bool rateUsShown_ = false;
    void Defaultpopup();
    // Shows a video that pays `pay`, or tells the player none is ready.
    void offerVideo(const char* what, std::function<void()> pay);
    void notice(const std::string& title, const std::string& message);
    void payFreeCash();
    void payDailyBonus();
};

}  // namespace aegis::game
