/*
 * Works out what a gift does to the stored balances and whether the daily one is due. A day number
 * is compared with the stored one to decide that, and creditGift writes the claimed day in the
 * same batch as the new balances.
 */
#include "game/menu/menu_rewards.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/store/settings_store.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
int addedToBalance(int balance, int amount) {
    // Summed in 64 bits because an int sum could overflow before the clamp sees it: 2147483647 + 1
    // stays 2147483647, and 50 - 80 becomes 0.
    const std::int64_t sum = std::int64_t{balance} + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

int todayNumber() {
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(days.time_since_epoch().count());
}

bool dailyBonusDue(const SettingsStore& store, int today) {
    return !store.hasKey(StoredKeys::dailyBonusDayKey) || store.getInt(StoredKeys::dailyBonusDayKey, 0) != today;
}

void creditGift(SettingsStore& store, int cash, int gold, std::optional<int> claimedDay) {
    StoreBatch batch;
    const std::string_view cashKey = GameConfiguration::gameCashKey;
    const std::string_view goldKey = GameConfiguration::gameGoldKey;
    if (cash != 0) batch.setInt(cashKey, addedToBalance(store.getInt(cashKey, 0), cash));
    if (gold != 0) batch.setInt(goldKey, addedToBalance(store.getInt(goldKey, 0), gold));
    if (claimedDay) batch.setInt(StoredKeys::dailyBonusDayKey, *claimedDay);
    // A gift of 0 and 0 without a day makes no write.
    if (!batch.empty()) store.apply(batch);
}

}  // namespace aegis::game
