#pragma once
// An ad service that does only what its test tells it, with the same event delivery as the real
// one: whatever happens is queued and heard at the next frame. It writes down every request the
// game makes, so a test can check what was asked for and answer it (ready or not, a failed show,
// a video watched to the end or skipped).
//
// Unlike the local service it needs no initialisation before loads and shows, and availability
// changes only when the test changes it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/packages/ads/ad_service.h"
#include "engine/packages/ads/reward_placements.h"

namespace aegis {

class ScriptedAdService : public AdService {
public:
    explicit ScriptedAdService(RewardPlacements placements = RewardPlacements{});

    void init(std::string_view appKey) override;
    bool initialised() const override { return initialised_; }
    void validateIntegration() override;

    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitialReady_; }
    void showInterstitial() override;

    void loadBanner(BannerSize size, BannerPosition position) override;
    void displayBanner() override;
    void hideBanner() override;
    void destroyBanner() override;

    bool isRewardedVideoAvailable() const override { return rewardedAvailable_; }
    void showRewardedVideo(std::string_view placementName) override;

    bool isOfferWallAvailable() const override { return offerWallAvailable_; }
    void showOfferWall() override;

    // Every request, in order: "init KEY", "loadInterstitial", "showRewardedVideo NAME",
    // "loadBanner Smart Top", ...
    const std::vector<std::string>& requests() const { return requests_; }
    std::size_t requestCount(std::string_view request) const;
    const std::string& appKey() const { return appKey_; }

    // Answers. Each raises the event the game would hear, at the next frame.
    void setInterstitialReady(bool ready);  // ready raises the interstitial ready event
    void failInterstitialLoad();
    void setRewardedVideoAvailable(bool available);  // raises the change only when it changes
    void setOfferWallAvailable(bool available);
    void setBannerFills(bool fills) { bannerFills_ = fills; }  // whether banner loads succeed
    // The next show of any format fails with this message instead of opening.
    void failNextShow(std::string message = "Scripted show failure");

    // The player's side of the ad on screen; each does nothing (logged) when it does not apply.
    void completeRewardedVideo();  // ended, rewarded with the placement shown, closed
    void skipRewardedVideo();      // closed early: no reward
    void failRewardedVideo();      // breaks off while playing: show failed, no reward
    void closeInterstitial();
    void closeOfferWall();

    std::optional<AdFormat> shownAd() const { return shown_; }
    const std::optional<AdBanner>& banner() const { return banner_; }

private:
    void record(std::string request);
    // True (the failure raised) when the test asked for this show to fail or another ad is on screen.
    bool showFails(AdEvent<AdError>& showFailed);
    bool endShown(AdFormat format, std::string_view action);

    RewardPlacements placements_;
    std::vector<std::string> requests_;
    std::string appKey_;
    bool initialised_ = false;
    bool interstitialReady_ = false;
    bool rewardedAvailable_ = false;
    bool offerWallAvailable_ = false;
    bool bannerFills_ = true;
    std::optional<std::string> nextShowFailure_;
    std::optional<AdFormat> shown_;
    AdPlacement shownPlacement_;
    std::optional<AdBanner> banner_;
};

}  // namespace aegis
