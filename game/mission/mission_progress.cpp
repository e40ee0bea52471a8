#include "game/mission/mission_progress.h"

#include <algorithm>
#include <string>

#include "game/hud/stored_values.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

namespace {

std::string clearedKey(int levelIndex) { return "mylevel" + std::to_string(levelIndex); }

// The key that opens a level on the selection screen, by its 1-based number.
std::string unlockKey(int levelNumber) { return "Level " + std::to_string(levelNumber); }

}  // namespace

void recordLevelCleared(int levelIndex, int levelCount) {
    GameConfiguration::SetStringGameKeyValue(clearedKey(levelIndex), "Clear");
    int cleared = 0;
    for (int i = 0; i < levelButtonCount; ++i)
        if (GameConfiguration::GetStringGameKeyValue(clearedKey(i)) == "Clear") ++cleared;
    const int open = std::min(cleared + 1, levelButtonCount);
    if (open > stored::getInt("TotalLevelClear", 1)) stored::setInt("TotalLevelClear", open);
    const int levelNumber = levelIndex + 1;
    GameConfiguration::SetIntegerGameKeyValue(unlockKey(levelNumber), 1);
    if (levelNumber < levelCount) GameConfiguration::SetIntegerGameKeyValue(unlockKey(levelNumber + 1), 1);
    if (stored::getInt("LevelsCleared", 0) < levelNumber) stored::setInt("LevelsCleared", levelNumber);
}

bool isCampaignComplete(int levelCount) {
    if (levelCount <= 0) return false;
    for (int i = 0; i < levelCount; ++i)
        if (GameConfiguration::GetStringGameKeyValue(clearedKey(i)) != "Clear") return false;
    return true;
}

}  // namespace aegis::game
