#pragma once
// The ad mediation service, by role: initialisation, interstitials, one banner, rewarded videos
// and the offer wall. Whatever an operation causes is heard through the events, and events are
// always delivered from the main loop (`runFrame`, once a frame), never from inside an operation:
// a listener may call the service again without finding it half-way through a call.
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/packages/ads/ad_events.h"
#include "engine/packages/ads/ad_types.h"
#include "engine/packages/ads/reward_placements.h"
#include "engine/platform/stage_subscription.h"

namespace aegis {

class Engine;

class AdService {
public:
    virtual ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // Set-up. The application key identifies this build of the game to the service.
    virtual void init(std::string_view appKey) = 0;
    virtual bool initialised() const = 0;
    // With adapter debugging on, every event is also written to the log as it is delivered.
    void setAdaptersDebug(bool on) { adaptersDebug_ = on; }
    bool adaptersDebug() const { return adaptersDebug_; }
    // Writes what the service knows of its own set-up to the log.
    virtual void validateIntegration() = 0;

    // Interstitials: load one, then show it once it is ready.
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;

    // The banner: loading replaces any banner there is; a loaded banner shows unless hidden.
    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void destroyBanner() = 0;

    // Rewarded videos load by themselves once the service is initialised; availability is heard
    // through its event. An empty placement name means the default placement.
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo(std::string_view placementName) = 0;

    virtual bool isOfferWallAvailable() const = 0;
    virtual void showOfferWall() = 0;

    AdEvents& events() { return events_; }

    // One frame of the main loop: the service's own clock moves on by real seconds (ads play on
    // while the game clock is stopped), then every event queued before this call is delivered.
    // Events that listeners cause are delivered at the next frame. A listener must not remove the
    // service itself from the engine.
    void runFrame(double unscaledSeconds);
    std::size_t queuedEvents() const { return queue_.size(); }

    // Runs `runFrame` at the start of every frame of that engine, for as long as this service lives.
    void runOnFramesOf(Engine& engine);

protected:
    AdService() = default;

    // The service's own timers: loads in flight, the ad on screen.
    virtual void advance(double /*seconds*/) {}

    // Refusals every service makes alike. Each raises the format's show-failed event and answers
    // true when the show must not go on.
    bool refusedOverAnotherAd(bool anotherShown, AdEvent<AdError>& showFailed);
    bool refusedNotReady(bool ready, AdEvent<AdError>& showFailed, std::string_view what);
    // The placement a rewarded video show pays; none, with the show refused, when the placement is
    // unknown or no video is available.
    std::optional<AdPlacement> placementToShow(const RewardPlacements& placements, std::string_view name,
                                               bool available);

    // Queues an event for the next delivery.
    template <class... A>
    void post(AdEvent<A...>& event, std::type_identity_t<A>... args) {
        queue_.push_back([this, &event, ... values = std::move(args)] {
            if (adaptersDebug_) logDelivery(event.describe(values...));
            event.raise(values...);
        });
    }

private:
    static void logDelivery(const std::string& event);

    AdEvents events_;
    std::vector<std::function<void()>> queue_;
    bool adaptersDebug_ = false;
    std::optional<StageSubscription> frames_;  // the engine's call into runFrame, removed with the service
};

// Installs the service on the engine, where the game finds it as `engine.service<AdService>()`,
// and has the engine deliver its events every frame.
AdService& installAdService(Engine& engine, std::unique_ptr<AdService> service);

// The same, handing back the service as its own type (tests drive a scripted one).
template <std::derived_from<AdService> T>
T& installAdService(Engine& engine, std::unique_ptr<T> service) {
    T& installed = *service;
    installAdService(engine, std::unique_ptr<AdService>(std::move(service)));
    return installed;
}

}  // namespace aegis
