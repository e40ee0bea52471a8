#pragma once
// One event of the ad service with its listeners. Anyone may subscribe and unsubscribe; only the
// service raises it, and only from its delivery on the main loop.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/packages/ads/ad_types.h"

namespace aegis {

class AdService;

using AdListenerId = int;

template <class... Args>
class AdEvent {
public:
    using Listener = std::function<void(const Args&...)>;

    explicit AdEvent(std::string_view name) : name_(name) {}
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    // The returned id removes the listener again.
    AdListenerId subscribe(Listener listener) {
        const AdListenerId id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void unsubscribe(AdListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    std::size_t listenerCount() const { return listeners_.size(); }
    std::string_view name() const { return name_; }

    // "rewarded video rewarded: Bonus (50 Credits)": the event as the log and tests read it.
    std::string describe(const Args&... args) const {
        std::string text(name_);
        ((text += ": ", text += aegis::describe(args)), ...);
        return text;
    }

private:
    friend class AdService;
    struct Entry {
        AdListenerId id;
        std::shared_ptr<Listener> listener;
    };

    // Listeners may subscribe or unsubscribe from inside a call: those removed are skipped, those
    // added hear the next raise.
    void raise(const Args&... args) {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            const bool stillSubscribed =
                std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == entry.id; });
            if (stillSubscribed) (*entry.listener)(args...);
        }
    }

    std::string_view name_;
    std::vector<Entry> listeners_;
    AdListenerId nextId_ = 1;
};

}  // namespace aegis
