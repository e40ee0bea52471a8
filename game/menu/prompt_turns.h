#pragma once
// The two rating reminders that come by themselves (the main menu's "Rate Us" popup and the
// stand-alone rating panel) take turns: one that falls due while the other is on screen stays away
// until its next due occasion, so the player is never asked twice at once. (The privacy notice is a
// banner that asks for nothing before the player goes on, so it takes no part.)
namespace aegis {
class World;
}

namespace aegis::game {

bool aRatingReminderIsOnScreen(const World& world);

}  // namespace aegis::game
