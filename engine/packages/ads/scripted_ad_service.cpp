/*
 * Records requests as text and leaves the answers to the test. Requests go into requests_; the
 * test sets readiness and availability, and the show methods check those flags before setting
 * shown_. An ad then stays on screen until one of the completing, skipping, failing or closing
 * methods ends it through endShown. Events still go through the base class queue, so listeners
 * hear nothing until runFrame. Loads and shows do not check initialised_, so a test may skip init.
 */
#include "engine/packages/ads/scripted_ad_service.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace aegis {

ScriptedAdService::ScriptedAdService(RewardPlacements placements) : placements_(std::move(placements)) {}

void ScriptedAdService::record(std::string request) { requests_.push_back(std::move(request)); }

// Compares the whole recorded text, arguments included: after one loadBanner call, "loadBanner
// Standard Top" counts 1 but "loadBanner" alone counts 0.
std::size_t ScriptedAdService::requestCount(std::string_view request) const {
    return static_cast<std::size_t>(std::count(requests_.begin(), requests_.end(), request));
}

// Accepts any key, even an empty one, and a second call replaces the first key.
void ScriptedAdService::init(std::string_view appKey) {
    record("init " + std::string(appKey));
    appKey_ = appKey;
    initialised_ = true;
}

void ScriptedAdService::validateIntegration() { record("validateIntegration"); }

// Requests.

void ScriptedAdService::loadInterstitial() { record("loadInterstitial"); }

bool ScriptedAdService::showFails(AdEvent<AdError>& showFailed) {
    // The scripted failure comes before the other refusals, so it is used up even by a show that
    // would have been refused anyway. The exchange empties it, so it fails one show, of whichever
    // format asks first.
    if (nextShowFailure_) {
        post(showFailed, AdError{AdErrorCode::Scripted, *std::exchange(nextShowFailure_, std::nullopt)});
        return true;
    }
    return refusedOverAnotherAd(shown_.has_value(), showFailed);
}

void ScriptedAdService::showInterstitial() {
    record("showInterstitial");
    InterstitialEvents& interstitial = events().interstitial;
    if (showFails(interstitial.showFailed) ||
        refusedNotReady(interstitialReady_, interstitial.showFailed, "interstitial"))
        return;
    // Spent by the show; the test must call setInterstitialReady(true) again before another can
    // succeed.
    interstitialReady_ = false;
    shown_ = AdFormat::Interstitial;
    post(events().interstitial.opened);
    post(events().interstitial.showSucceeded);
}

void ScriptedAdService::loadBanner(BannerSize size, BannerPosition position) {
    record("loadBanner " + std::string(toString(size)) + " " + std::string(toString(position)));
    if (!bannerFills_) {
        // A failed load also drops the banner that was there before.
        banner_.reset();
        post(events().banner.loadFailed, AdError{AdErrorCode::NoFill, "No banner to show (scripted)"});
        return;
    }
    // Loaded and visible at once, with no delay, so banner_ is already set when loadBanner
    // returns, though the event waits for the next frame.
    banner_ = AdBanner{size, position, true, true};
    post(events().banner.loaded);
}

void ScriptedAdService::displayBanner() {
    record("displayBanner");
    if (banner_) banner_->visible = true;
}

void ScriptedAdService::hideBanner() {
    record("hideBanner");
    if (banner_) banner_->visible = false;
}

void ScriptedAdService::destroyBanner() {
    record("destroyBanner");
    banner_.reset();
}

void ScriptedAdService::showRewardedVideo(std::string_view placementName) {
    // An empty name is recorded with its trailing space, as "showRewardedVideo ", and a count has
    // to ask for exactly that.
    record("showRewardedVideo " + std::string(placementName));
    if (showFails(events().rewardedVideo.showFailed)) return;
    const std::optional<AdPlacement> placement = placementToShow(placements_, placementName, rewardedAvailable_);
    if (!placement) return;
    // rewardedAvailable_ stays true, unlike the interstitial's flag, so availability changes only
    // when the test says so.
    shown_ = AdFormat::RewardedVideo;
    // Kept until completeRewardedVideo, which pays it out after this call has ended.
    shownPlacement_ = *placement;
    post(events().rewardedVideo.opened);
    post(events().rewardedVideo.started);
}

void ScriptedAdService::showOfferWall() {
    record("showOfferWall");
    OfferWallEvents& offerWall = events().offerWall;
    if (showFails(offerWall.showFailed) || refusedNotReady(offerWallAvailable_, offerWall.showFailed, "offer wall"))
        return;
    shown_ = AdFormat::OfferWall;
    post(events().offerWall.opened);
}

// Answers.

void ScriptedAdService::setInterstitialReady(bool ready) {
    interstitialReady_ = ready;
    // Every call with true posts ready, even if it was ready already; a call with false is silent.
    // The two availability setters below post only on a change.
    if (ready) post(events().interstitial.ready);
}

void ScriptedAdService::failInterstitialLoad() {
    interstitialReady_ = false;
    post(events().interstitial.loadFailed, AdError{AdErrorCode::NoFill, "No interstitial to show (scripted)"});
}

void ScriptedAdService::setRewardedVideoAvailable(bool available) {
    if (rewardedAvailable_ == available) return;
    rewardedAvailable_ = available;
    post(events().rewardedVideo.availabilityChanged, available);
}

void ScriptedAdService::setOfferWallAvailable(bool available) {
    if (offerWallAvailable_ == available) return;
    offerWallAvailable_ = available;
    post(events().offerWall.availabilityChanged, available);
}

// Waits for the next show of any format; a second call before that replaces the message.
void ScriptedAdService::failNextShow(std::string message) { nextShowFailure_ = std::move(message); }

// The ad on screen.

bool ScriptedAdService::endShown(AdFormat format, std::string_view action) {
    // An empty shown_ is unequal to every format, so this catches both no ad and a different ad.
    // The false return keeps the caller from posting events for an ad that is not up.
    if (shown_ != format) {
        Log::line("Scripted ads: cannot ", action, ": that ad is not on screen");
        return false;
    }
    shown_.reset();
    return true;
}

void ScriptedAdService::completeRewardedVideo() {
    if (!endShown(AdFormat::RewardedVideo, "complete the rewarded video")) return;
    // Queued in the order the local service uses: the end, the reward, then the close.
    post(events().rewardedVideo.ended);
    post(events().rewardedVideo.rewarded, shownPlacement_);
    post(events().rewardedVideo.closed);
}

void ScriptedAdService::skipRewardedVideo() {
    // No ended or rewarded event is posted, as when a player closes the video early.
    if (endShown(AdFormat::RewardedVideo, "skip the rewarded video")) post(events().rewardedVideo.closed);
}

// Ends the showing with showFailed alone: no reward and no closed event follow, although opened
// and started were already posted.
void ScriptedAdService::failRewardedVideo() {
    if (endShown(AdFormat::RewardedVideo, "fail the rewarded video"))
        post(events().rewardedVideo.showFailed, AdError{AdErrorCode::Scripted, "The video stopped playing (scripted)"});
}

void ScriptedAdService::closeInterstitial() {
    if (endShown(AdFormat::Interstitial, "close the interstitial")) post(events().interstitial.closed);
}

void ScriptedAdService::closeOfferWall() {
    if (endShown(AdFormat::OfferWall, "close the offer wall")) post(events().offerWall.closed);
}

}  // namespace aegis
