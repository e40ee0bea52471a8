/*
 * Writes a cleared level into the stored progress, marking it first because the count that follows
 * reads the marks back. Both totals are only ever raised, so replaying an early level takes
 * nothing away.
 */
#include "game/mission/mission_progress.h"

#include <algorithm>
#include <string>

#include "game/state/game_configuration.h"

namespace aegis::game {

void recordLevelCleared(int levelIndex, int levelCount) {
    GameConfiguration::SetStringGameKeyValue(StoredKeys::levelClearedKey(levelIndex), "Clear");
    int cleared = 0;
    for (int i = 0; i < levelButtonCount; ++i)
        if (GameConfiguration::GetStringGameKeyValue(StoredKeys::levelClearedKey(i)) == "Clear") ++cleared;
    // Levels 0 and 2 cleared give 2 + 1 = 3 open; all ten cleared would give 11, held at 10.
    const int open = std::min(cleared + 1, levelButtonCount);
    if (open > GameConfiguration::GetIntegerGameKeyValue(StoredKeys::totalLevelClearKey, 1))
        GameConfiguration::SetIntegerGameKeyValue(StoredKeys::totalLevelClearKey, open);
    const int levelNumber = levelIndex + 1;
    GameConfiguration::SetIntegerGameKeyValue(StoredKeys::levelUnlockedKey(levelNumber), 1);
    if (levelNumber < levelCount)
        GameConfiguration::SetIntegerGameKeyValue(StoredKeys::levelUnlockedKey(levelNumber + 1), 1);
    // This keeps the highest level number, not a count: clearing only level 3 stores 3.
    if (GameConfiguration::GetIntegerGameKeyValue(StoredKeys::levelsClearedKey) < levelNumber)
        GameConfiguration::SetIntegerGameKeyValue(StoredKeys::levelsClearedKey, levelNumber);
}

bool isCampaignComplete(int levelCount) {
    // Without this, an empty campaign would skip the loop and count as complete.
    if (levelCount <= 0) return false;
    for (int i = 0; i < levelCount; ++i)
        if (GameConfiguration::GetStringGameKeyValue(StoredKeys::levelClearedKey(i)) != "Clear") return false;
    return true;
}

}  // namespace aegis::game
