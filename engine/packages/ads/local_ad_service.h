#pragma once
// The ad service of the desktop game: a local simulation, no network. Loads take a real-time
// delay and succeed at a fill rate drawn from its own seeded generator; interstitials can be
// closed after a short count, rewarded videos pay only when watched to the end, and a banner
// strip and an offer-wall panel stand where real ones would. What is drawn goes through an
// AdPresenter; without one the ads run their course unseen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/packages/ads/ad_countdown.h"
#include "engine/packages/ads/ad_presenter.h"
#include "engine/packages/ads/ad_service.h"
#include "engine/packages/ads/reward_placements.h"

namespace aegis {

struct LocalAdSettings {
    double loadDelaySeconds = 1.0;  // every load, and every retry after no fill
    float fillRate = 0.9f;          // share of loads that find an ad, 0..1
    std::uint32_t seed = 1;         // of the fill draws, so a run replays the same
    double interstitialCloseDelaySeconds = 3.0;
    double rewardedVideoSeconds = 5.0;
    std::vector<AdPlacement> rewardedPlacements{RewardPlacements::defaultPlacement()};
};

class LocalAdService : public AdService {
public:
    explicit LocalAdService(LocalAdSettings settings = {}, std::unique_ptr<AdPresenter> presenter = nullptr);
    ~LocalAdService() override;

    void init(std::string_view appKey) override;
    bool initialised() const override { return initialised_; }
    void validateIntegration() override;

    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitial_ == Interstitial::Ready; }
    void showInterstitial() override;

    void loadBanner(BannerSize size, BannerPosition position) override;
    void displayBanner() override;
    void hideBanner() override;
    void destroyBanner() override;

    bool isRewardedVideoAvailable() const override { return rewardedAvailable_; }
    void showRewardedVideo(std::string_view placementName) override;

    bool isOfferWallAvailable() const override { return offerWallAvailable_; }
    void showOfferWall() override;

    // The player's presses, as the presenter reports them. Closing before the close button is
    // enabled does nothing.
    void closeShownAd();
    void clickShownAd();
    void clickBanner();

    // What is on screen.
    std::optional<AdFormat> shownAd() const;
    const std::optional<AdBanner>& banner() const { return banner_; }

protected:
    void advance(double seconds) override;

private:
    enum class Interstitial { Empty, Loading, Ready };
    struct ShownAd {
        AdFormat format;
        AdPlacement placement;  // rewarded videos only
        double elapsed = 0.0;
        bool watchedToEnd = false;
    };

    bool drawFill();
    void finishInterstitialLoad();
    void finishRewardedLoad();
    void finishBannerLoad();
    void setRewardedAvailable(bool available);
    void present(AdFormat format, std::string title);
    AdProgress progressOf(const ShownAd& ad) const;
    // An event for a show asked for before initialisation or over another ad; true when refused.
    bool refuseShow(AdEvent<AdError>& showFailed);

    LocalAdSettings settings_;
    RewardPlacements placements_;
    Random random_;
    bool initialised_ = false;

    Interstitial interstitial_ = Interstitial::Empty;
    AdCountdown interstitialLoad_;
    bool rewardedAvailable_ = false;
    AdCountdown rewardedLoad_;
    bool offerWallAvailable_ = false;
    AdCountdown offerWallLoad_;
    std::optional<AdBanner> banner_;
    AdCountdown bannerLoad_;
    std::optional<ShownAd> shown_;

    std::unique_ptr<AdPresenter> presenter_;  // last: its callbacks point back into this service
};

}  // namespace aegis
