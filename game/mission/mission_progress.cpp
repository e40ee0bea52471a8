#include "game/mission/mission_progress.h"

#include <algorithm>
#include <string>

#include "game/hud/stored_values.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

void recordLevelCleared(int levelIndex) {
    GameConfiguration::SetStringGameKeyValue("mylevel" + std::to_string(levelIndex), "Clear");
    int cleared = 0;
    for (int i = 0; i < levelButtonCount; ++i)
        if (GameConfiguration::GetStringGameKeyValue("mylevel" + std::to_string(i)) == "Clear") ++cleared;
    const int open = std::min(cleared + 1, levelButtonCount);
    if (open > stored::getInt("TotalLevelClear", 1)) stored::setInt("TotalLevelClear", open);
    GameConfiguration::SetIntegerGameKeyValue("Level " + std::to_string(levelIndex + 1), 1);
    const int levelNumber = levelIndex + 1;
    if (stored::getInt("LevelsCleared", 0) < levelNumber) stored::setInt("LevelsCleared", levelNumber);
}

}  // namespace aegis::game
