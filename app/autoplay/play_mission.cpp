/*
 * Plays a single mission by running frames until a player made for this call has finished one, or
 * maxFrames have run.
 */
#include "app/autoplay/play_mission.h"

namespace aegis::autoplay {

std::optional<MissionFigures> playMissionToEnd(Engine& engine, const AutoPlayerSettings& settings,
                                               const std::function<void()>& runFrame, long maxFrames) {
    AutoPlayer player(engine, settings);
    // The player acts from its end-of-frame handler, so runFrame alone drives it.
    for (long frame = 0; frame < maxFrames && player.finished().empty(); ++frame) runFrame();
    if (player.finished().empty()) return std::nullopt;
    return player.finished().front();
}

}  // namespace aegis::autoplay
