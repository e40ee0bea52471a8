#include "game/ads/ads_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace aegis::game {

void AdsManager::awake() {
    if (AdsManager* existing = Instance(); existing && existing != this) {
        world().destroy(gameObject());
        return;
    }
    instance_ = this;
    gameObject().markSurvivesLoads();
}

void AdsManager::ShowInterstitial(bool /*isSceneSwitch*/) {
    ++interstitialRequests_;
    Log::line("Interstitial requested");
}

}  // namespace aegis::game
