/*
 * Asks every frame whether a rewarded video is ready and mirrors the answer in the button's canvas
 * group, adding a group on waking if the object has none.
 */
#include "game/ads/rewarded_video_offer.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/ads/ads_manager.h"

namespace aegis::game {

void RewardedVideoOffer::awake() {
    group_ = gameObject().getComponent<CanvasGroup>();
    if (!group_) group_ = &gameObject().addComponent<CanvasGroup>();
    show(videoReady());
}

bool RewardedVideoOffer::videoReady() {
    const AdsManager* ads = AdsManager::Instance();
    return ads && ads->HasRewardedVideo();
}

void RewardedVideoOffer::update() { show(videoReady()); }

void RewardedVideoOffer::show(bool available) {
    // The reference is empty if the group has been destroyed since awake().
    if (!group_) return;
    group_->interactable = available;
    group_->setAlpha(available ? 1.0f : unavailableAlpha);
}

}  // namespace aegis::game
