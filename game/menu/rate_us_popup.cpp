/*
 * Runs the stand-alone rating panel. awake settles which copy lives on and schedules the entry
 * reminder, the shared rules say when one is due, and showPanel then turns the panel on. Both
 * buttons hide it, but of the two only the rate button stores the rated flag.
 */
#include "game/menu/rate_us_popup.h"

#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "game/menu/external_links.h"
#include "game/menu/rating_reminders.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
namespace {
constexpr float reminderDelay = 1.0f;
}  // namespace

void RateUS_Popup::awake() {
    if (instance && instance.get() != this) {
        // A later copy leaves before it can take over `instance` or schedule a reminder of its
        // own.
        world().destroy(gameObject());
        return;
    }
    instance = Ref<RateUS_Popup>(*this);
    if (!gameObject().parent()) gameObject().markSurvivesLoads();
    playedBefore_ = playedBeforeThisVisit();
    invoke(&RateUS_Popup::Defaultpopup, reminderDelay);
}

void RateUS_Popup::start() {
    if (textObject)
        textObject->text = "Please take a moment to rate \n" + std::string(Application::productName()) + " !";
}

void RateUS_Popup::Defaultpopup() {
    if (entryReminderDue(playedBefore_)) showPanel();
}

void RateUS_Popup::CheckRateUS() {
    if (checkReminderDue(rateUScount, displayPopupAfter)) showPanel();
}

void RateUS_Popup::showPanel() {
    if (!popUp || panelShown()) return;
    // checkReminderDue has already reset the count by now, so with a limit of 3 a turn given up
    // here comes back four calls later.
    if (aRatingReminderIsOnScreen(world())) return;  // its turn comes on the next due occasion
    popUp->setActive(true);
}

bool RateUS_Popup::panelShown() const { return popUp && popUp->activeInHierarchy(); }

void RateUS_Popup::btnRateClick() {
    openOwnStorePage();
    if (popUp) popUp->setActive(false);
    SetGameAsRated();
}

void RateUS_Popup::btnNoClick() {
    if (popUp) popUp->setActive(false);
}

void RateUS_Popup::SetGameAsRated() { GameConfiguration::SetIntegerGameKeyValue(isRated, 1); }

}  // namespace aegis::game
