/*
 * Enters the two advertising components in the type registry, with the fields and operations that
 * can be reached by name. The strings are what lookups go by: renaming a C++ member leaves them
 * valid, while changing a string breaks whatever still uses the old one.
 */
#include "game/ads/register_ads_components.h"

#include "engine/data/type_registry.h"
#include "game/ads/ads_manager.h"
#include "game/ads/rewarded_video_offer.h"

namespace aegis::game {

void registerAdsComponents(TypeRegistry& registry) {
    // ShowRewardedAd is overloaded, so its bare address would be ambiguous; the cast picks the
    // form without a callback.
    registry.add<AdsManager>("AdsManager")
        .field("AppKey", &AdsManager::AppKey)
        .field("AdLoader", &AdsManager::AdLoader)
        .operation("ShowInterstitial", &AdsManager::ShowInterstitial)
        .operation("ShowRewardedAd", static_cast<void (AdsManager::*)()>(&AdsManager::ShowRewardedAd))
        .operation("LoadInterStitials", &AdsManager::LoadInterStitials)
        .operation("LoadTopBanner", &AdsManager::LoadTopBanner)
        .operation("LoadBottomBanner", &AdsManager::LoadBottomBanner)
        .operation("LoadMRectBanner", &AdsManager::LoadMRectBanner)
        .operation("ShowTopBanner", &AdsManager::ShowTopBanner)
        .operation("ShowBottomBanner", &AdsManager::ShowBottomBanner)
        .operation("ShowMRectBanner", &AdsManager::ShowMRectBanner)
        .operation("ShowBanner", &AdsManager::ShowBanner)
        .operation("HideBanners", &AdsManager::HideBanners)
        .operation("ShowOfferWall", &AdsManager::ShowOfferWall)
        .operation("ShowAdLoader", &AdsManager::ShowAdLoader)
        .operation("LoadMenu", &AdsManager::LoadMenu);
    // Only the opacity is registered, as the canvas group is found or added in awake().
    registry.add<RewardedVideoOffer>("RewardedVideoOffer")
        .field("unavailableAlpha", &RewardedVideoOffer::unavailableAlpha);
}

}  // namespace aegis::game
