#pragma once
// How the simulated ad service puts its ads on screen. The service decides what is shown and for
// how long; a presenter only draws it and reports the player's presses through the callbacks it
// was given. Keeping the drawing behind this lets the service's rules run without any widgets.
#include <functional>
#include <string>

#include "engine/packages/ads/ad_types.h"

namespace aegis {

struct AdOverlay {
    AdFormat format = AdFormat::Interstitial;
    std::string title;
    std::function<void()> onClose;  // the close button was pressed
    std::function<void()> onClick;  // the ad itself was tapped
};

struct AdProgress {
    float fraction = 0.0f;      // 0..1: the part of the video watched, or of the wait before closing
    bool closeEnabled = false;  // whether the close button may be pressed yet
    std::string caption;        // "Close in 3", "Reward in 4 s", "Reward earned"
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // One full-screen overlay at a time.
    virtual void showOverlay(const AdOverlay& overlay) = 0;
    virtual void updateOverlay(const AdProgress& progress) = 0;
    virtual void closeOverlay() = 0;

    // One banner strip at a time.
    virtual void showBanner(BannerSize size, BannerPosition position, std::function<void()> onClick) = 0;
    virtual void setBannerVisible(bool visible) = 0;
    virtual void removeBanner() = 0;
};

}  // namespace aegis
