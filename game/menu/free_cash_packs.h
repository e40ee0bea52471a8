#pragma once
// The store's free-cash packs: each pays its cash once the player has watched its number of
// rewarded videos to the end. The videos watched towards each are stored ("pack1" .. "pack3") and
// survive restarts; a payout starts its count again at 0.
#include <string_view>

#include "game/state/stored_keys.h"

namespace aegis {
class SettingsStore;
}

namespace aegis::game {

struct FreeCashPack {
    int number;                   // 1, 2 or 3, as the panel's buttons name it
    std::string_view counterKey;  // the videos watched towards it
    int videosNeeded;
    int payout;  // cash
};

inline constexpr FreeCashPack freeCashPacks[] = {
    {1, StoredKeys::freeCashPackKeys[0], 2, 2000},
    {2, StoredKeys::freeCashPackKeys[1], 3, 4000},
    {3, StoredKeys::freeCashPackKeys[2], 5, 10000},
};

// The pack of that number, or null.
const FreeCashPack* freeCashPack(int number);

// The videos stored as watched towards the pack. A stored count that is no whole number, or below
// 0, is logged and read as 0; a count at or past the target is read as it stands (it pays next).
int watchedVideos(const SettingsStore& store, const FreeCashPack& pack);

struct VideoCounted {
    bool paid;  // this video completed the pack: its cash was credited
    int count;  // the videos now stored towards it
};

// One more video watched to its end towards the pack. The one that reaches the target, or any
// video once a stored count has passed it, pays: the cash and the count back at 0 land in one
// batch write. Otherwise the count goes up by one.
VideoCounted countWatchedVideo(SettingsStore& store, const FreeCashPack& pack);

}  // namespace aegis::game
