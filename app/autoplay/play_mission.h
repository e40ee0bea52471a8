#pragma once
// One mission played by the automatic player from its briefing to its end screen, frame by frame
// through the loop the caller gives.
#include <functional>
#include <optional>

#include "app/autoplay/auto_player.h"

namespace aegis::autoplay {

// Runs frames until the mission on screen ends or `maxFrames` have run; the figures when it ended.
std::optional<MissionFigures> playMissionToEnd(Engine& engine, const AutoPlayerSettings& settings,
                                               const std::function<void()>& runFrame, long maxFrames);

}  // namespace aegis::autoplay
