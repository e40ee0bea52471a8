#pragma once
// How a mission can end. Every ending goes through the mission controller's one latch: the first
// one reached is played out, and any later one in the same visit changes nothing.
#include <string>
#include <string_view>

#include "game/mission/mission_rewards.h"

namespace aegis::game {

enum class MissionEnding {
    KillTarget,     // the level's kill target reached
    BombCleared,    // the planted bomb went off with the player far enough away
    HostagesFreed,  // the water pipes broken before the fire reached the hostages
    Killed,         // the player died
    TimeOut,        // the hostages' countdown ran out
    Blast,          // the player was too close when the bomb went off
};

constexpr bool isWin(MissionEnding ending) {
    return ending == MissionEnding::KillTarget || ending == MissionEnding::BombCleared ||
           ending == MissionEnding::HostagesFreed;
}

// What an end screen needs beyond its panel: why the mission ended, the mission's figures,
// whether a next mission follows the one just played, and whether this win finished the campaign.
struct MissionEndingDetails {
    MissionEnding ending = MissionEnding::KillTarget;
    MissionRewards figures;
    bool hasNextMission = false;
    bool campaignComplete = false;
};

// The ending as the log names it ("kill target", "bomb cleared", ...).
std::string_view endingName(MissionEnding ending);

// The line of the failure screen that says why the mission was lost (empty for a win).
std::string failureCause(MissionEnding ending);

}  // namespace aegis::game
