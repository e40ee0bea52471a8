/*
 * Subscribes one generic listener to each event the service has and stores a matching unsubscriber
 * beside it.
 */
#include "engine/packages/ads/ad_event_recorder.h"

#include <utility>

namespace aegis {

AdEventRecorder::AdEventRecorder(AdService& service) {
    service.events().forEach([this](auto& event) {
        const AdListenerId id =
            event.subscribe([this, &event](const auto&... args) { heard_.push_back(event.describe(args...)); });
        unsubscribers_.push_back([&event, id] { event.unsubscribe(id); });
    });
}

AdEventRecorder::~AdEventRecorder() {
    // The listeners write into heard_ through `this`, so none may stay subscribed past this point.
    for (const auto& unsubscribe : unsubscribers_) unsubscribe();
}

std::vector<std::string> AdEventRecorder::take() { return std::exchange(heard_, {}); }

}  // namespace aegis
