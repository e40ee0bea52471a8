/*
 * Maps an ending to its log name and to the failure screen's text.
 */
#include "game/mission/mission_ending.h"

namespace aegis::game {

std::string_view endingName(MissionEnding ending) {
    // Having no default lets compilers that check enum switches point out an ending without a
    // name.
    switch (ending) {
    case MissionEnding::KillTarget: return "kill target";
    case MissionEnding::BombCleared: return "bomb cleared";
    case MissionEnding::HostagesFreed: return "hostages freed";
    case MissionEnding::Killed: return "killed";
    case MissionEnding::TimeOut: return "time out";
    case MissionEnding::Blast: return "blast";
    }
    return "unknown";
}

std::string failureCause(MissionEnding ending) {
    switch (ending) {
    case MissionEnding::Killed: return "You were killed in action.";
    case MissionEnding::TimeOut: return "Time ran out: the hostages were lost in the fire.";
    case MissionEnding::Blast: return "The bomb went off while you were too close.";
    // Wins land here, and so would a new losing ending until it gets its own case.
    default: return "";
    }
}

}  // namespace aegis::game
