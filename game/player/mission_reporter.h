#pragma once
// The package's way to the mission: the MissionLink service when the mission installed one. Without
// it the reporter says so once in the log and the package plays on (a test range, a bare scene).
#include <string_view>

#include "game/player/mission_link.h"

namespace aegis {
class Engine;
}

namespace aegis::game {

class MissionReporter {
public:
    // The link, or null after one log line per reporter naming what went unreported.
    MissionLink* link(const Engine& engine, std::string_view what);

private:
    bool toldMissing_ = false;
};

}  // namespace aegis::game
