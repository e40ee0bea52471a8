/*
 * Tells whether a rating reminder is showing, asking the stand-alone panel first and then the main
 * menus found in the world, stopping at the first yes.
 */
#include "game/menu/prompt_turns.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/menu/rate_us_popup.h"
#include "game/menu/ui_main.h"

namespace aegis::game {

bool aRatingReminderIsOnScreen(const World& world) {
    const auto menus = world.findObjectsOfType<UIMain>();
    const RateUS_Popup* panel = RateUS_Popup::instance.get();
    return (panel && panel->panelShown()) ||
           std::any_of(menus.begin(), menus.end(), [](const UIMain* m) { return m->ratingReminderShown(); });
}

}  // namespace aegis::game
