#pragma once
// The rules the two rating reminders share, the main menu's "Rate Us" popup and the stand-alone
// rating panel: the same stored flags ("isPlayedOnce", "isRated"), the same schedule, and turns.
// One that falls due while the other is on screen stays away until its next due occasion, so the
// player is never asked twice at once. (The privacy notice is a banner that asks for nothing before
// the player goes on, so it takes no part.)
namespace aegis {
class World;
}

namespace aegis::game {

bool aRatingReminderIsOnScreen(const World& world);

// Whether the game had been played before: read when a reminder is created, so that the two,
// created together, agree that a first run is one, whichever of them marks it first.
bool playedBeforeThisVisit();
// A reminder's entry occasion, a second after it is created: a first run only marks the game as
// played; a later one is due while the game is not rated.
bool entryReminderDue(bool playedBefore);
// A reminder's CheckRateUS: while the game is not rated, counts the call and is due on the one
// past `displayPopupAfter` (the 4th, 8th... with 3), starting the count again.
bool checkReminderDue(int& rateUScount, int displayPopupAfter);

}  // namespace aegis::game
