/*
 * Counts watched videos per pack in the settings store and pays at the target. Counting reads
 * through watchedVideos, so an unusable stored count acts as 0; after that, either the count rises
 * by one or the pack pays.
 */
#include "game/menu/free_cash_packs.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/menu/menu_rewards.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

const FreeCashPack* freeCashPack(int number) {
    for (const FreeCashPack& pack : freeCashPacks)
        if (pack.number == number) return &pack;
    return nullptr;
}

int watchedVideos(const SettingsStore& store, const FreeCashPack& pack) {
    const std::optional<StoredValue> stored = store.get(pack.counterKey);
    if (!stored) return 0;
    if (stored->type != StoredType::Int) {
        Log::line("Stored \"", pack.counterKey, "\" is not a count of videos; counting from 0");
        return 0;
    }
    if (stored->intValue < 0) {
        Log::line("Stored \"", pack.counterKey, "\" = ", stored->intValue, " is below 0; counting from 0");
        return 0;
    }
    return stored->intValue;
}

VideoCounted countWatchedVideo(SettingsStore& store, const FreeCashPack& pack) {
    const int watched = watchedVideos(store, pack);
    // The current video is not in the stored count yet, hence the minus one. Pack 2 needs 3
    // videos: a stored 0 or 1 becomes 1 or 2, and a stored 2 pays 4000.
    if (watched < pack.videosNeeded - 1) {
        store.apply(StoreBatch().setInt(pack.counterKey, watched + 1));
        return {false, watched + 1};
    }
    // Videos beyond the target are not carried over: a stored 5 for pack 2 pays once and returns
    // to 0.
    if (watched > pack.videosNeeded - 1)
        Log::line("Stored \"", pack.counterKey, "\" = ", watched, " is past its ", pack.videosNeeded,
                  " videos; paying now");
    const std::string_view cash = GameConfiguration::gameCashKey;
    // Credit and reset belong in one batch: with two writes, a stop after the first could leave
    // the cash paid and the count still ready to pay again.
    store.apply(
        StoreBatch().setInt(cash, addedToBalance(store.getInt(cash, 0), pack.payout)).setInt(pack.counterKey, 0));
    return {true, 0};
}

}  // namespace aegis::game
