/*
 * Looks the service up afresh on each call, so a link installed after the log line is still found
 * and returned.
 */
#include "game/player/mission_reporter.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace aegis::game {

MissionLink* MissionReporter::link(const Engine& engine, std::string_view what) {
    MissionLink* link = engine.service<MissionLink>();
    if (!link && !toldMissing_) {
        toldMissing_ = true;
        Log::line("Player: no mission is listening; ", what, " goes unreported");
    }
    return link;
}

}  // namespace aegis::game
