#pragma once
// Hears every event of an ad service and writes each one down as it is delivered, in the words of
// AdEvent::describe ("interstitial ready", "rewarded video rewarded: Bonus (50 Credits)"). Tests
// compare whole sequences with it. The service must outlive the recorder.
#include <functional>
#include <string>
#include <vector>

#include "engine/packages/ads/ad_service.h"

namespace aegis {

class AdEventRecorder {
public:
    explicit AdEventRecorder(AdService& service);
    ~AdEventRecorder();
    AdEventRecorder(const AdEventRecorder&) = delete;
    AdEventRecorder& operator=(const AdEventRecorder&) = delete;

    const std::vector<std::string>& heard() const { return heard_; }
    // What was heard so far, leaving the list empty.
    std::vector<std::string> take();

private:
    std::vector<std::string> heard_;
    std::vector<std::function<void()>> unsubscribers_;
};

}  // namespace aegis
