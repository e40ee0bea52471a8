#pragma once
// The mission's arithmetic: the reward figures of a completed mission and how a stored menu
// choice is brought into the list it indexes.
#include <cstddef>
#include <string_view>

namespace aegis::game {

struct MissionRewards {
    int enemiesKilled = 0;
    int enemiesReward = 0;
    int headShots = 0;
    int headshotsReward = 0;
    int healthRemaining = 0;
    int healthBonusReward = 0;
    friend bool operator==(const MissionRewards&, const MissionRewards&) = default;
};

// 100 per kill, 50 per head shot, half the health left (truncated towards zero).
MissionRewards missionRewards(int enemiesKilled, int headShots, int healthRemaining);

// `stored` clamped into 0..count-1 (0 for an empty list); a value outside is logged under `key`.
int clampStoredIndex(std::string_view key, int stored, std::size_t count);

}  // namespace aegis::game
