#pragma once
// A widget's event: the calls written in scene data, then the listeners code added, in the order
// they were added. Removing all listeners removes those added by code; the scene's calls stay.
// Listeners added or removed while the event runs take effect the next time it fires.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/persistent_call.h"

namespace aegis {

template <class... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "an event carries at most one value");

public:
    using Listener = std::function<void(Args...)>;

    std::vector<PersistentCall> calls;

    void addListener(Listener listener) { listeners_.push_back(std::make_shared<const Listener>(std::move(listener))); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // `sender` and `eventName` name the event in log lines about calls that fail.
    void invoke(const Component& sender, std::string_view eventName, Args... args) const {
        if constexpr (sizeof...(Args) == 0) {
            runPersistentCalls(sender, eventName, calls, nullptr);
        } else {
            const Json value(args...);
            runPersistentCalls(sender, eventName, calls, &value);
        }
        const auto snapshot = listeners_;
        for (const auto& listener : snapshot) (*listener)(args...);
    }

    void reportBadCalls(const Component& sender, std::string_view eventName) const {
        reportBadPersistentCalls(sender, eventName, calls, sizeof...(Args) == 1);
    }

private:
    std::vector<std::shared_ptr<const Listener>> listeners_;
};

// In scene data an event is its list of calls.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static constexpr const char* typeName = "calls";
    static Status read(const Json& j, UiEvent<Args...>& out, ReadContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::read(j, out.calls, ctx);
    }
    static Json write(const UiEvent<Args...>& event, WriteContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::write(event.calls, ctx);
    }
};

}  // namespace aegis
