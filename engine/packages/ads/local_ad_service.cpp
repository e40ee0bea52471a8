/*
 * Simulates ads with countdowns in place of a network. A load starts a countdown, advance moves it
 * on, and when it runs out the result is posted, after a fill draw for all but the offer wall. A
 * show passes the refusals, sets shown_ and puts up the overlay; advance then ages the ad until
 * closeShownAd clears it. The three full-screen formats share shown_, so one plays at a time,
 * while the banner has its own state and can be up alongside. Loads and shows are refused until
 * init has accepted a key.
 */
#include "engine/packages/ads/local_ad_service.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace aegis {
namespace {

// Stands in when the game runs without a screen: the ads still load, play and pay.
class UnseenAdPresenter final : public AdPresenter {
public:
    // The callbacks are dropped here, so no press ever comes from this presenter: an ad stays up
    // until closeShownAd is called directly.
    void showOverlay(const AdOverlay&) override {}
    void updateOverlay(const AdProgress&) override {}
    void closeOverlay() override {}
    void showBanner(BannerSize, BannerPosition, std::function<void()>) override {}
    void setBannerVisible(bool) override {}
    void removeBanner() override {}
};

AdError notInitialised() { return {AdErrorCode::NotInitialised, "The ad service is not initialised"}; }
AdError noFill(std::string_view what) {
    return {AdErrorCode::NoFill, "No " + std::string(what) + " to show (no fill)"};
}

// Rounds up, so the count reaches 0 only when the time is up: 3.0 in total with 1.2 elapsed leaves
// 1.8 and reads 2. Overshooting gives 0, not a negative count.
int secondsLeft(double total, double elapsed) { return static_cast<int>(std::ceil(std::max(0.0, total - elapsed))); }

}  // namespace

// placements_ and random_ are built from settings_, since the parameter has been moved from by
// then. That relies on settings_ being declared before them.
LocalAdService::LocalAdService(LocalAdSettings settings, std::unique_ptr<AdPresenter> presenter)
    : settings_(std::move(settings)),
      placements_(settings_.rewardedPlacements),
      random_(settings_.seed),
      presenter_(presenter ? std::move(presenter) : std::make_unique<UnseenAdPresenter>()) {}

LocalAdService::~LocalAdService() = default;

void LocalAdService::init(std::string_view appKey) {
    if (initialised_) {
        Log::write("Ads: already initialised; the new application key is ignored");
        return;
    }
    // Nothing has changed yet at this point, so a later call with a key can still succeed.
    if (appKey.empty()) {
        Log::write("Ads: not initialised: the application key is empty");
        return;
    }
    initialised_ = true;
    Log::write("Ads: initialised (local simulation, no network)");
    // These two load unasked; interstitials and banners wait for a request.
    rewardedLoad_.start(settings_.loadDelaySeconds);
    offerWallLoad_.start(settings_.loadDelaySeconds);
}

void LocalAdService::validateIntegration() {
    Log::line("Ads integration: local simulation; initialised: ", initialised_ ? "yes" : "no", "; load delay ",
              settings_.loadDelaySeconds, " s; fill rate ", settings_.fillRate,
              "; rewarded placements: ", settings_.rewardedPlacements.size());
}

// At the limits the answer is fixed and no number is drawn. In between, each finished
// interstitial, banner or rewarded load takes one draw from the same generator, so a replay with
// the same seed matches only if the loads also finish in the same order.
bool LocalAdService::drawFill() {
    if (settings_.fillRate >= 1.0f) return true;
    if (settings_.fillRate <= 0.0f) return false;
    return random_.value() < settings_.fillRate;
}

// Interstitials.

void LocalAdService::loadInterstitial() {
    if (!initialised_) {
        post(events().interstitial.loadFailed, notInitialised());
        return;
    }
    switch (interstitial_) {
    case Interstitial::Ready: post(events().interstitial.ready); return;  // answered at once
    case Interstitial::Loading: return;                                   // the load in flight answers this request too
    case Interstitial::Empty:
        interstitial_ = Interstitial::Loading;
        interstitialLoad_.start(settings_.loadDelaySeconds);
        return;
    }
}

// Runs when the countdown ends. After no fill the state returns to Empty with no retry, so the
// game has to ask again, unlike rewarded videos.
void LocalAdService::finishInterstitialLoad() {
    if (drawFill()) {
        interstitial_ = Interstitial::Ready;
        post(events().interstitial.ready);
    } else {
        interstitial_ = Interstitial::Empty;
        post(events().interstitial.loadFailed, noFill("interstitial"));
    }
}

bool LocalAdService::refuseShow(AdEvent<AdError>& showFailed) {
    if (!initialised_) {
        post(showFailed, notInitialised());
        return true;
    }
    return refusedOverAnotherAd(shown_.has_value(), showFailed);
}

void LocalAdService::showInterstitial() {
    InterstitialEvents& interstitial = events().interstitial;
    // The tests short-circuit, so one refusal posts one event. A refusal over another ad leaves a
    // ready interstitial ready for a later show.
    if (refuseShow(interstitial.showFailed) ||
        refusedNotReady(interstitial_ == Interstitial::Ready, interstitial.showFailed, "interstitial"))
        return;
    // Spent as soon as it is shown, so the next one can be loaded while this one is still on
    // screen.
    interstitial_ = Interstitial::Empty;
    // Must be set before present, which reads shown_ for the first progress.
    shown_ = ShownAd{AdFormat::Interstitial, {}};
    present(AdFormat::Interstitial, "Sponsored");
    post(events().interstitial.opened);
    post(events().interstitial.showSucceeded);
}

// Banners.

void LocalAdService::loadBanner(BannerSize size, BannerPosition position) {
    if (!initialised_) {
        post(events().banner.loadFailed, notInitialised());
        return;
    }
    // Stops a load in flight and takes down a drawn banner, so the old request cannot finish as
    // the new one. The new banner starts visible even if the old one was hidden.
    destroyBanner();
    banner_ = AdBanner{size, position};
    bannerLoad_.start(settings_.loadDelaySeconds);
}

void LocalAdService::finishBannerLoad() {
    if (!banner_) return;
    if (!drawFill()) {
        banner_.reset();
        post(events().banner.loadFailed, noFill("banner"));
        return;
    }
    banner_->loaded = true;
    presenter_->showBanner(banner_->size, banner_->position, [this] { clickBanner(); });
    // Applies a hideBanner call made while the banner was still loading, when there was nothing
    // drawn to hide.
    presenter_->setBannerVisible(banner_->visible);
    post(events().banner.loaded);
}

void LocalAdService::displayBanner() {
    if (!banner_) return;
    banner_->visible = true;
    if (banner_->loaded) presenter_->setBannerVisible(true);
}

void LocalAdService::hideBanner() {
    if (!banner_) return;
    banner_->visible = false;
    if (banner_->loaded) presenter_->setBannerVisible(false);
}

// Only a loaded banner has been given to the presenter, so only that one is removed from it; one
// still loading is just forgotten. No event is posted.
void LocalAdService::destroyBanner() {
    bannerLoad_.stop();
    if (banner_ && banner_->loaded) presenter_->removeBanner();
    banner_.reset();
}

void LocalAdService::clickBanner() {
    if (banner_ && banner_->loaded && banner_->visible) post(events().banner.clicked);
}

// Rewarded videos.

void LocalAdService::setRewardedAvailable(bool available) {
    // Posts only on a real change, so repeated failed loads stay silent.
    if (rewardedAvailable_ == available) return;
    rewardedAvailable_ = available;
    post(events().rewardedVideo.availabilityChanged, available);
}

// After no fill the countdown starts again, so at a fill rate of 0 it retries for as long as the
// service is advanced. After a fill it stays stopped until a video has been shown and closed.
void LocalAdService::finishRewardedLoad() {
    if (drawFill())
        setRewardedAvailable(true);
    else
        rewardedLoad_.start(settings_.loadDelaySeconds);  // no event: still unavailable, try again
}

void LocalAdService::showRewardedVideo(std::string_view placementName) {
    if (refuseShow(events().rewardedVideo.showFailed)) return;
    const std::optional<AdPlacement> placement = placementToShow(placements_, placementName, rewardedAvailable_);
    if (!placement) return;
    shown_ = ShownAd{AdFormat::RewardedVideo, *placement};
    present(AdFormat::RewardedVideo,
            "Watch to earn " + std::to_string(placement->rewardAmount) + " " + placement->rewardName);
    post(events().rewardedVideo.opened);
    post(events().rewardedVideo.started);
    // Comes last so that listeners hear opened and started before the loss of availability. The
    // next load starts in closeShownAd, so no video becomes available while this one plays.
    setRewardedAvailable(false);
}

// The offer wall.

void LocalAdService::showOfferWall() {
    OfferWallEvents& offerWall = events().offerWall;
    if (refuseShow(offerWall.showFailed) || refusedNotReady(offerWallAvailable_, offerWall.showFailed, "offer wall"))
        return;
    // offerWallAvailable_ is left as it is, so the wall can be opened again after closing.
    shown_ = ShownAd{AdFormat::OfferWall, {}};
    present(AdFormat::OfferWall, "Offers");
    post(events().offerWall.opened);
}

// The ad on screen.

std::optional<AdFormat> LocalAdService::shownAd() const {
    if (!shown_) return std::nullopt;
    return shown_->format;
}

void LocalAdService::present(AdFormat format, std::string title) {
    presenter_->showOverlay(
        AdOverlay{format, std::move(title), [this] { closeShownAd(); }, [this] { clickShownAd(); }});
    // Gives the overlay its caption and close state at once instead of leaving them unset until
    // the next advance.
    presenter_->updateOverlay(progressOf(*shown_));
}

AdProgress LocalAdService::progressOf(const ShownAd& ad) const {
    switch (ad.format) {
    case AdFormat::Interstitial: {
        const double wait = settings_.interstitialCloseDelaySeconds;
        // The same tolerance is used for the end of a video in advance, so a sum of frame times
        // that lands just short still counts as reached.
        const bool closable = ad.elapsed + adTimeTolerance >= wait;
        // With a wait of 3 and 1.2 elapsed the fraction is 0.4. It is capped at 1 after a long
        // frame, and a wait of zero gives a full bar instead of a division by zero.
        const float fraction = wait > 0.0 ? static_cast<float>(std::min(1.0, ad.elapsed / wait)) : 1.0f;
        return {fraction, closable, closable ? "Close" : "Close in " + std::to_string(secondsLeft(wait, ad.elapsed))};
    }
    case AdFormat::RewardedVideo: {
        const double length = settings_.rewardedVideoSeconds;
        const float fraction = length > 0.0 ? static_cast<float>(std::min(1.0, ad.elapsed / length)) : 1.0f;
        // A video can be closed at any moment, at the cost of the reward if it has not ended. The
        // caption follows watchedToEnd, not the time, so it says the reward is earned only once
        // advance has queued it.
        return {
            fraction, true,
            ad.watchedToEnd ? "Reward earned" : "Reward in " + std::to_string(secondsLeft(length, ad.elapsed)) + " s"};
    }
    case AdFormat::OfferWall: return {1.0f, true, "Close"};
    }
    return {};
}

void LocalAdService::closeShownAd() {
    if (!shown_ || !progressOf(*shown_).closeEnabled) return;
    const AdFormat format = shown_->format;
    // Cleared before the presenter is called, so a repeated press finds no ad and cannot post a
    // second closed event. The format was copied because the switch below still needs it.
    shown_.reset();
    presenter_->closeOverlay();
    switch (format) {
    case AdFormat::Interstitial: post(events().interstitial.closed); break;
    case AdFormat::RewardedVideo:
        post(events().rewardedVideo.closed);
        rewardedLoad_.start(settings_.loadDelaySeconds);  // the next video
        break;
    case AdFormat::OfferWall: post(events().offerWall.closed); break;
    }
}

// A tap on the offer wall raises no event.
void LocalAdService::clickShownAd() {
    if (!shown_) return;
    if (shown_->format == AdFormat::Interstitial) post(events().interstitial.clicked);
    if (shown_->format == AdFormat::RewardedVideo) post(events().rewardedVideo.clicked);
}

// Time.

void LocalAdService::advance(double seconds) {
    // Called from runFrame before the queue is taken, so events posted here go out in the same
    // frame. Loads keep counting while an ad is on screen.
    if (interstitialLoad_.advance(seconds)) finishInterstitialLoad();
    if (rewardedLoad_.advance(seconds)) finishRewardedLoad();
    // This load draws no fill and always succeeds, and the wall then stays available.
    if (offerWallLoad_.advance(seconds) && !offerWallAvailable_) {
        offerWallAvailable_ = true;
        post(events().offerWall.availabilityChanged, true);
    }
    if (bannerLoad_.advance(seconds)) finishBannerLoad();

    if (!shown_) return;
    shown_->elapsed += seconds;
    // watchedToEnd lets the reward be queued once per showing, although the test on the time stays
    // true on every later frame.
    if (shown_->format == AdFormat::RewardedVideo && !shown_->watchedToEnd &&
        shown_->elapsed + adTimeTolerance >= settings_.rewardedVideoSeconds) {
        shown_->watchedToEnd = true;
        post(events().rewardedVideo.ended);
        post(events().rewardedVideo.rewarded, shown_->placement);
    }
    // Runs after watchedToEnd is set, so the caption changes in the frame that earns the reward.
    presenter_->updateOverlay(progressOf(*shown_));
}

}  // namespace aegis
