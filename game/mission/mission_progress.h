#pragma once
// The one progress rule of every completed mission, whichever objective it had: the level played is
// marked cleared, the next one is unlocked, and the counts the level-selection screen reads follow.
namespace aegis::game {

// How many level buttons the selection screen has: "TotalLevelClear" never opens more.
inline constexpr int levelButtonCount = 10;

// Records level `levelIndex` (0-based, the level that was played, of `levelCount` in the campaign)
// as cleared: "mylevel<i>" := "Clear"; "TotalLevelClear" := one past the levels marked cleared (at
// most the buttons there are, never lower than before); "Level <i+1>" := 1; the next level's own
// key "Level <i+2>" := 1 when there is a next level, so it opens whatever the count says;
// "LevelsCleared" raised to the level's number.
void recordLevelCleared(int levelIndex, int levelCount);

// Whether every level of a campaign of `levelCount` levels is marked cleared.
bool isCampaignComplete(int levelCount);

}  // namespace aegis::game
