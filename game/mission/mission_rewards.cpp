/*
 * Stateless sums for the end screen and for bringing stored choices into range.
 */
#include "game/mission/mission_rewards.h"

#include "engine/core/log.h"

namespace aegis::game {

MissionRewards missionRewards(int enemiesKilled, int headShots, int healthRemaining) {
    MissionRewards r;
    r.enemiesKilled = enemiesKilled;
    r.enemiesReward = 100 * enemiesKilled;
    r.headShots = headShots;
    r.headshotsReward = 50 * headShots;
    r.healthRemaining = healthRemaining;
    // A health of 75 gives 37.5, cut to 37.
    r.healthBonusReward = static_cast<int>(static_cast<float>(healthRemaining) * 0.5f);
    return r;
}

int clampStoredIndex(std::string_view key, int stored, std::size_t count) {
    // An empty list also yields 0, so the caller must still check that an entry exists. With 5
    // entries, 7 becomes 4 and -1 becomes 0.
    const int last = count == 0 ? 0 : static_cast<int>(count) - 1;
    const int clamped = stored < 0 ? 0 : (stored > last ? last : stored);
    if (clamped != stored)
        Log::line("Stored ", key, " ", stored, " is outside the ", count, " entries; using ", clamped);
    return clamped;
}

}  // namespace aegis::game
