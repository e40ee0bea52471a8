/*
 * Decides when a rating reminder is due and whether one is already showing. The stored flags are
 * read afresh for each question, while the first-run answer and the call count are kept by the
 * caller and passed in.
 */
#include "game/menu/rating_reminders.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/menu/rate_us_popup.h"
#include "game/menu/ui_main.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

bool aRatingReminderIsOnScreen(const World& world) {
    const auto menus = world.findObjectsOfType<UIMain>();
    const RateUS_Popup* panel = RateUS_Popup::instance.get();
    return (panel && panel->panelShown()) ||
           std::any_of(menus.begin(), menus.end(), [](const UIMain* m) { return m->ratingReminderShown(); });
}

namespace {

constexpr std::string_view isRatedKey = StoredKeys::isRatedKey;
constexpr std::string_view isPlayedOnceKey = StoredKeys::isPlayedOnceKey;

bool rated() { return GameConfiguration::GetIntegerGameKeyValue(isRatedKey) != 0; }

}  // namespace

bool playedBeforeThisVisit() { return GameConfiguration::GetIntegerGameKeyValue(isPlayedOnceKey) == 1; }

bool entryReminderDue(bool playedBefore) {
    if (!playedBefore) {
        // The caller's `playedBefore` stays false after this; the stored 1 is seen by reminders
        // created later.
        GameConfiguration::SetIntegerGameKeyValue(isPlayedOnceKey, 1);
        return false;
    }
    return !rated();
}

bool checkReminderDue(int& rateUScount, int displayPopupAfter) {
    if (rated()) return false;
    // With a limit of 0 each call on an unrated game is due: the count becomes 1, passes 0 and is
    // reset.
    if (++rateUScount <= displayPopupAfter) return false;
    rateUScount = 0;
    return true;
}

}  // namespace aegis::game
