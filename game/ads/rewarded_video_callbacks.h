#pragma once
// The listeners told of every rewarded video payout, with the placement it paid. The list itself is
// an immutable snapshot swapped in with compare-and-swap, so listeners may come and go from any
// thread while the main loop runs the current snapshot.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/packages/ads/ad_types.h"

namespace aegis::game {

using OnRewardedVideoCallBack = std::function<void(const AdPlacement&)>;

class RewardedVideoCallbacks {
public:
    using Id = int;

    RewardedVideoCallbacks() : list_(std::make_shared<const List>()) {}

    // The returned id removes the listener again.
    Id subscribe(OnRewardedVideoCallBack callBack);
    void unsubscribe(Id id);

    bool empty() const { return list_.load()->empty(); }
    // Runs every listener of the list as it stands now; answers how many ran.
    int run(const AdPlacement& placement) const;

private:
    struct Entry {
        Id id;
        OnRewardedVideoCallBack callBack;
    };
    using List = std::vector<Entry>;

    // Replaces the list by `change` of it, retrying when another thread changed it meanwhile.
    template <class Change>
    void update(Change change) {
        std::shared_ptr<const List> seen = list_.load();
        std::shared_ptr<const List> next;
        do {
            auto copy = std::make_shared<List>(*seen);
            change(*copy);
            next = std::move(copy);
        } while (!list_.compare_exchange_weak(seen, next));
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<Id> nextId_{1};
};

}  // namespace aegis::game
