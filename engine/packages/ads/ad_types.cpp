/*
 * Turns ad values into text for the log and for the requests the scripted service records, so a
 * changed spelling here also changes what its requestCount must be asked for.
 */
#include "engine/packages/ads/ad_types.h"

namespace aegis {

std::string_view toString(BannerSize size) {
    switch (size) {
    case BannerSize::Standard: return "Standard";
    case BannerSize::Smart: return "Smart";
    case BannerSize::MediumRectangle: return "MediumRectangle";
    }
    return "Unknown";
}

std::string_view toString(BannerPosition position) {
    switch (position) {
    case BannerPosition::Top: return "Top";
    case BannerPosition::Bottom: return "Bottom";
    }
    // BannerPosition starts at 1, so a zero cast to it ends up here.
    return "Unknown";
}

std::string describe(const AdError& error) { return error.message; }
std::string describe(const AdPlacement& placement) {
    return placement.name + " (" + std::to_string(placement.rewardAmount) + " " + placement.rewardName + ")";
}
std::string describe(bool value) { return value ? "true" : "false"; }

}  // namespace aegis
