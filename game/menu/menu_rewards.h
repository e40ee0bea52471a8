#pragma once
// The main menu's gifts: free cash for a watched video at any time, and a daily bonus once a
// calendar day. What a gift credits lands in one batch write, with the day it was claimed.
#include <optional>

namespace aegis {
class SettingsStore;
}

namespace aegis::game {

// Today as days since 1 January 1970 (UTC), from the system clock: the day a daily bonus is stored as.
int todayNumber();
// `balance` + `amount`, kept within 0 and the largest int: what every credit of a balance stores.
int addedToBalance(int balance, int amount);
// Whether the daily bonus may be claimed on `today`: never claimed, or last claimed on another day
// (a clock set back counts as another day, so a player is never locked out).
bool dailyBonusDue(const SettingsStore& store, int today);
// Adds `cash` and `gold` to the balances (never past the largest int) and, when given, stores the
// day the bonus was claimed: all in one write.
void creditGift(SettingsStore& store, int cash, int gold, std::optional<int> claimedDay = std::nullopt);

}  // namespace aegis::game
