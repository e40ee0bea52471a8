#include "game/state/ui_loading.h"

#include "engine/core/engine.h"
#include "game/ads/ads_manager.h"
#include "game/state/scene_names.h"

namespace aegis::game {
namespace {
constexpr float delayBeforeLoad = 2.0f;  // seconds of game time for the interstitial to show
}

void UILoading::Init() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(false);
    invoke(&UILoading::LoadScene, delayBeforeLoad);
}

void UILoading::LoadScene() {
    // A second tap must not load the gameplay scene twice over.
    if (loadRunning()) return;
    operation_ = engine().scenes().loadSceneAsync(scenes::gamePlay);
}

void UILoading::update() {
    if (loadRunning() && img_Loading) img_Loading->setFillAmount(operation_->progress());
}

}  // namespace aegis::game
