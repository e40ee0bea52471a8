/*
 * Queues events and hands them to listeners once a frame, and makes the refusals that services
 * share. Operations and timers add closures to queue_ through post; runFrame moves the timers on,
 * then delivers what has gathered. installAdService gives the service to the engine first and then
 * ties runFrame to its Input stage.
 */
#include "engine/packages/ads/ad_service.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace aegis {

AdService::~AdService() = default;

void AdService::runFrame(double unscaledSeconds) {
    // Zero, negative and NaN times all become 0, so the timers never run backwards. They go before
    // the queue is taken, so what they post is delivered in this same frame.
    advance(unscaledSeconds > 0.0 ? unscaledSeconds : 0.0);
    // Only what was queued so far: a listener that asks for more hears the answer next frame.
    const std::vector<std::function<void()>> due = std::exchange(queue_, {});
    for (const auto& deliver : due) deliver();
}

void AdService::runOnFramesOf(Engine& engine) {
    // Ends an earlier subscription, so a second call does not leave the service running twice a
    // frame.
    frames_.reset();
    frames_.emplace(engine, FrameStage::Input, [this, &engine] { runFrame(engine.clock().unscaledDeltaTime()); });
}

void AdService::logDelivery(const std::string& event) { Log::line("Ads: ", event); }

bool AdService::refusedOverAnotherAd(bool anotherShown, AdEvent<AdError>& showFailed) {
    if (anotherShown) post(showFailed, AdError{AdErrorCode::AlreadyShowing, "Another ad is on screen"});
    return anotherShown;
}

bool AdService::refusedNotReady(bool ready, AdEvent<AdError>& showFailed, std::string_view what) {
    if (!ready) post(showFailed, AdError{AdErrorCode::NotReady, "No " + std::string(what) + " is ready"});
    return !ready;
}

// The name is tested before availability and each refusal returns at once, so a refused show posts
// one event: an unknown name with no video loaded gives UnknownPlacement, not NotReady.
std::optional<AdPlacement> AdService::placementToShow(const RewardPlacements& placements, std::string_view name,
                                                      bool available) {
    AdEvent<AdError>& showFailed = events_.rewardedVideo.showFailed;
    std::optional<AdPlacement> placement = placements.find(name);
    if (!placement) {
        post(showFailed,
             AdError{AdErrorCode::UnknownPlacement, "No rewarded video placement '" + std::string(name) + "'"});
        return std::nullopt;
    }
    if (refusedNotReady(available, showFailed, "rewarded video")) return std::nullopt;
    return placement;
}

AdService& installAdService(Engine& engine, std::unique_ptr<AdService> service) {
    AdService& installed = engine.install<AdService>(std::move(service));
    installed.runOnFramesOf(engine);
    return installed;
}

}  // namespace aegis
