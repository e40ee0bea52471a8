#pragma once
// What the ad service talks about: errors, banner sizes and positions, and the reward placements
// that rewarded videos pay out.
#include <string>
#include <string_view>

namespace aegis {

enum class AdErrorCode {
    NotInitialised,    // an operation before a successful initialisation
    NoFill,            // no ad was available for the request
    NotReady,          // show asked for with nothing loaded
    AlreadyShowing,    // another full-screen ad is on screen
    UnknownPlacement,  // a rewarded video placement the service does not know
    Scripted,          // a failure a test asked for
};

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

enum class BannerSize {
    Standard,         // 320 x 50
    Smart,            // full width, adaptive height
    MediumRectangle,  // 300 x 250
};

// Numbered as the mediation service numbers them.
enum class BannerPosition { Top = 1, Bottom = 2 };

// The one banner a service keeps: asked for, then loaded (or dropped when the load fails).
struct AdBanner {
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::Top;
    bool loaded = false;
    bool visible = true;  // display and hide switch it, loaded or not
};

// The ads that cover the whole screen while they play.
enum class AdFormat { Interstitial, RewardedVideo, OfferWall };

// A rewarded video placement: its name and what watching it to the end pays.
struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
    friend bool operator==(const AdPlacement&, const AdPlacement&) = default;
};

std::string_view toString(BannerSize size);
std::string_view toString(BannerPosition position);

// How an event's argument reads in the log: "No interstitial to show (no fill)", "Bonus (50 Credits)".
std::string describe(const AdError& error);
std::string describe(const AdPlacement& placement);
std::string describe(bool value);

}  // namespace aegis
