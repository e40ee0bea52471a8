#include "game/ads/rewarded_video_callbacks.h"

#include <algorithm>
#include <utility>

namespace aegis::game {

RewardedVideoCallbacks::Id RewardedVideoCallbacks::subscribe(OnRewardedVideoCallBack callBack) {
    const Id id = nextId_.fetch_add(1);
    update([&](List& list) { list.push_back({id, callBack}); });
    return id;
}

void RewardedVideoCallbacks::unsubscribe(Id id) {
    update([id](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
}

int RewardedVideoCallbacks::run(const AdPlacement& placement) const {
    // A snapshot: a listener that unsubscribes itself while running does not disturb the loop.
    const std::shared_ptr<const List> list = list_.load();
    int ran = 0;
    for (const Entry& entry : *list) {
        if (!entry.callBack) continue;
        entry.callBack(placement);
        ++ran;
    }
    return ran;
}

}  // namespace aegis::game
