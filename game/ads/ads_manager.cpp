/*
 * Drives the ad service from one surviving component and turns its events into the next request or
 * a payout. Waking claims the shared instance, enabling attaches the listeners, and starting
 * initialises the service and launches the delayed first interstitial and banner requests. The
 * interstitial events listened to each start another delayed load, so that cycle feeds itself. A
 * rewarded video is tracked by two flags, one for being on its way or on screen and one for still
 * being able to pay; the reward, failure and close events settle them.
 */
#include "game/ads/ads_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace aegis::game {

namespace {

// Counted from awake(), so the move to the menu does not wait for the ad service.
constexpr float menuDelaySeconds = 6.0f;
constexpr int menuBuildIndex = 1;
// Also spaces out retries: a load that fails at once is asked for again a second later, not in a
// tight loop.
constexpr double requestDelaySeconds = 1.0;
constexpr double interstitialLoaderSeconds = 2.0;

}  // namespace

// Creation and the service's events.

void AdsManager::awake() {
    if (AdsManager* existing = Instance(); existing && existing != this) {
        // Its object goes with it, and with it the menu load it would have scheduled.
        removing_ = true;
        // The flag is set before the destroy, so that an onEnable still coming to this copy
        // attaches no listeners.
        world().destroy(gameObject());
        return;
    }
    instance_ = this;
    gameObject().markSurvivesLoads();
    // Name and build index are both kept, since LoadMenu() compares both to tell whether the game
    // is still where it began.
    startScene_ = engine().scenes().activeSceneName();
    startSceneIndex_ = engine().scenes().activeSceneBuildIndex();
    invoke(&AdsManager::LoadMenu, menuDelaySeconds);
}

AdService* AdsManager::service() const { return engine().service<AdService>(); }

// Pairs with onDisable: a manager switched off hears no ad events, and one switched on again
// attaches to the service installed by then.
void AdsManager::onEnable() {
    if (removing_) return;
    if (AdService* ads = service()) subscribe(*ads);
}

void AdsManager::onDisable() { unsubscribe(); }

// After an onDisable this finds an empty list and a null service, and does nothing.
void AdsManager::onDestroy() { unsubscribe(); }

void AdsManager::subscribe(AdService& ads) {
    // Drops earlier listeners first, so that a second enabling cannot leave two sets that each
    // answer the same event.
    unsubscribe();
    subscribedTo_ = &ads;
    // Takes events of different signatures and keeps, for each, the call that removes its
    // listener. The event is captured by reference, so that call may run only while the service
    // owning the event is there; unsubscribe() checks this first.
    const auto listen = [this](auto& event, auto handler) {
        const AdListenerId id = event.subscribe(std::move(handler));
        unsubscribers_.push_back([&event, id] { event.unsubscribe(id); });
    };
    InterstitialEvents& interstitial = ads.events().interstitial;
    // Every end of an interstitial, shown or failed, asks for the next one.
    listen(interstitial.loadFailed, [this](const AdError&) { startRoutine(RequestInterstitial()); });
    listen(interstitial.showSucceeded, [this] { startRoutine(RequestInterstitial()); });
    listen(interstitial.closed, [this] { startRoutine(RequestInterstitial()); });
    RewardedVideoEvents& video = ads.events().rewardedVideo;
    listen(video.rewarded, [this](const AdPlacement& placement) { onRewarded(placement); });
    // A failure and an early close take the same way out; only the logged reason differs.
    listen(video.showFailed,
           [this](const AdError& error) { onVideoEndedUnpaid("the video failed: " + error.message); });
    listen(video.closed, [this] { onVideoClosed(); });
}

void AdsManager::unsubscribe() {
    // The service may have been replaced or removed meanwhile: its listeners went with it.
    if (subscribedTo_ && service() == subscribedTo_)
        for (const auto& remove : unsubscribers_) remove();
    unsubscribers_.clear();
    subscribedTo_ = nullptr;
}

void AdsManager::start() { InitAdService(); }

void AdsManager::InitAdService() {
    AdService* ads = service();
    if (!ads) {
        Log::line("AdsManager: no ad service is installed; no ads are shown");
        return;
    }
    if (AppKey.empty()) {
        Log::line("AdsManager: no AppKey is set; the ad service is not started");
        return;
    }
    ads->init(AppKey);
    ads->setAdaptersDebug(true);
    ads->validateIntegration();
    // Nothing is requested unless the service came up, so a failed start leaves no request cycle
    // running.
    if (!ads->initialised()) {
        Log::line("AdsManager: the ad service did not start with the key '", AppKey, "'; no ads are shown");
        return;
    }
    startRoutine(RequestInterstitial());
    startRoutine(RequestBanners());
}

// Interstitials.

Routine AdsManager::RequestInterstitial() {
    // Real time: a paused game still gets its next interstitial.
    co_await waitRealtime(requestDelaySeconds);
    // The service is looked up again after the wait, so one removed in that second is skipped.
    LoadInterStitials();
}

void AdsManager::LoadInterStitials() {
    if (AdService* ads = service()) ads->loadInterstitial();
}

void AdsManager::ShowInterstitial(bool isSceneSwitch) {
    ++interstitialRequests_;
    Log::line("Interstitial requested");
    AdService* ads = service();
    if (!ads || !ads->isInterstitialReady()) return;
    // Both ways ask the service for the ad; only the routine goes on to clear the loading overlay.
    if (isSceneSwitch)
        ads->showInterstitial();
    else
        startRoutine(ShowAD());
}

Routine AdsManager::ShowAD() {
    if (AdService* ads = service()) ads->showInterstitial();
    co_await waitRealtime(interstitialLoaderSeconds);
    // The reference is empty when no overlay was put up or it is already gone. Resetting it lets
    // ShowAdLoader() put up a new one.
    if (GameObject* loader = LoaderObj.get()) world().destroy(*loader);
    LoaderObj.reset();
}

GameObject* AdsManager::GetCanvas() const {
    // Only root objects are looked at, in the world's order; a canvas further down is not found.
    for (const auto& root : world().roots())
        if (root->getComponent<Canvas>()) return root.get();
    return nullptr;
}

void AdsManager::ShowAdLoader() {
    // One overlay at a time: while LoaderObj refers to a live one, another call adds nothing.
    if (LoaderObj) return;
    if (!AdLoader) {
        Log::line("AdsManager: no AdLoader template is set; no loading overlay is shown");
        return;
    }
    LoaderObj = world().instantiate(*AdLoader, GetCanvas(), false);
}

// The banner.

Routine AdsManager::RequestBanners() {
    co_await waitRealtime(requestDelaySeconds);
    if (AdService* ads = service()) ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
}

void AdsManager::loadBanner(BannerSize size, BannerPosition position) {
    AdService* ads = service();
    if (!ads) return;
    ads->destroyBanner();
    ads->loadBanner(size, position);
}

void AdsManager::LoadTopBanner() { loadBanner(BannerSize::Smart, BannerPosition::Top); }
void AdsManager::LoadBottomBanner() { loadBanner(BannerSize::Smart, BannerPosition::Bottom); }
void AdsManager::LoadMRectBanner() { loadBanner(BannerSize::MediumRectangle, BannerPosition::Bottom); }

void AdsManager::ShowBanner() {
    if (AdService* ads = service()) ads->displayBanner();
}

void AdsManager::HideBanners() {
    if (AdService* ads = service()) ads->hideBanner();
}

void AdsManager::ShowOfferWall() {
    if (AdService* ads = service()) ads->showOfferWall();
}

// Rewarded videos.

bool AdsManager::HasRewardedVideo() const {
    const AdService* ads = service();
    return ads && ads->isRewardedVideoAvailable();
}

// Does not ask whether a video is available; that is up to the caller, as OfferRewardedVideo()
// does.
void AdsManager::ShowRewardedAd(RewardCallback callBack) { startVideo(std::move(callBack)); }

void AdsManager::ShowRewardedAd() {
    if (HasRewardedVideo()) startVideo(RewardCallback{});
}

bool AdsManager::OfferRewardedVideo(RewardCallback callBack) {
    AdsManager* ads = Instance();
    if (!ads) return false;
    if (!ads->HasRewardedVideo()) {
        Log::line("Reward not given: no rewarded video is ready");
        return false;
    }
    ads->ShowRewardedAd(std::move(callBack));
    return true;
}

void AdsManager::startVideo(RewardCallback callBack) {
    AdService* ads = service();
    if (!ads) {
        Log::line("Reward not given: no ad service is installed");
        return;
    }
    if (videoShowing_) {
        // The video on screen keeps its own reward; this request would take it over.
        Log::line("AdsManager: a rewarded video is already showing; the request for ",
                  callBack.empty() ? std::string("a video") : callBack.what(), " is ignored");
        return;
    }
    // The callback and both flags are set before the service is called, so an event raised from
    // inside showRewardedVideo() already finds them. Set afterwards, they would overwrite its
    // outcome.
    toPerform = std::move(callBack);
    videoShowing_ = true;
    videoArmed_ = true;
    ads->showRewardedVideo("");
}

void AdsManager::onRewarded(const AdPlacement& placement) {
    if (!videoArmed_) {
        // A repeated event, or a video we did not ask for: the reward was paid, or is not ours.
        Log::line("AdsManager: reward event for '", placement.name, "' ignored: no video of ours is waiting to pay");
        return;
    }
    // The first reward event disarms the video, so a repeated one stops at the check above.
    // videoShowing_ stays set until the video closes or fails, which keeps a new one from starting
    // in between.
    videoArmed_ = false;
    // Cleared before it runs: the next video never pays this one's reward again.
    const RewardCallback action = std::exchange(toPerform, RewardCallback{});
    bool paid = false;
    if (!action.empty()) {
        paid = action();
        if (!paid)
            Log::line("AdsManager: the ", action.what(), " was for '", action.ownerName(),
                      "', which is gone; it is not paid");
    }
    // Listeners run whether or not the callback paid, and one that ran is enough to count as paid.
    // With the owner gone and two listeners, run() answers 2 and the last log line is left out.
    if (onRewardedVideoCallBack.run(placement) > 0) paid = true;
    if (!paid) Log::line("Reward not given");
}

// Also reached when a paid video closes: videoArmed_ is then already false, and only videoShowing_
// is cleared. If it is still armed, no reward came, so the callback is dropped without running and
// a later reward event is ignored.
void AdsManager::onVideoEndedUnpaid(const std::string& why) {
    videoShowing_ = false;
    if (!videoArmed_) return;
    videoArmed_ = false;
    toPerform = RewardCallback{};
    Log::line("Reward not given: ", why);
}

void AdsManager::onVideoClosed() { onVideoEndedUnpaid("the video was closed before its end"); }

// The move to the menu.

void AdsManager::LoadMenu() {
    const SceneManager& scenes = engine().scenes();
    // All four conditions must hold. An unset start index of -1, a load already under way or
    // another active scene rules the menu out: started in scene 0 and now in scene 2, the indexes
    // differ and only a line is logged.
    const bool stillStarting = startSceneIndex_ >= 0 && !scenes.loadPending() &&
                               scenes.activeSceneBuildIndex() == startSceneIndex_ &&
                               scenes.activeSceneName() == startScene_;
    if (!stillStarting) {
        Log::line("AdsManager: the start-up scene is no longer active; the menu is not loaded again");
        return;
    }
    engine().scenes().loadScene(menuBuildIndex);
}

}  // namespace aegis::game
