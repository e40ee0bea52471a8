#pragma once
// The game's one gateway to the ad service: it initialises the service, keeps an interstitial
// loaded, puts up the banner, and shows interstitials and rewarded videos for the rest of the game.
// It lives in the start-up scene and serves the whole process from there (its object survives
// scene loads); a second manager removes itself. Every caller goes through `Instance()` and skips
// its ad when there is none.
//
// Rewarded videos pay through a `RewardCallback`:
//
//   if (AdsManager* ads = AdsManager::Instance(); ads && ads->HasRewardedVideo())
//       ads->ShowRewardedAd(RewardCallback::to(*this, &MyPanel::giveCash, "free cash"));
//
// or, the same in one call that answers whether a video is on its way:
//
//   if (!AdsManager::OfferRewardedVideo(RewardCallback::to(*this, &MyPanel::giveCash, "free cash")))
//       showNoVideoNotice();
//
// The callback runs once, on the service's "rewarded" event for that video only: never for a
// skipped, failed or closed-early video, never twice, and not at all once its owner is gone.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/packages/ads/ad_service.h"
#include "game/ads/reward_callback.h"
#include "game/ads/rewarded_video_callbacks.h"

namespace aegis {
class GameObject;
class Prefab;
}  // namespace aegis

namespace aegis::game {

class AdsManager : public Component {
public:
    // The application's key for the ad service, set per build in the start-up scene.
    std::string AppKey;
    // Template of the loading overlay `ShowAdLoader` puts up; optional.
    std::shared_ptr<const Prefab> AdLoader;
    Ref<GameObject> CanvasObj;  // kept by SetCanvas
    Ref<GameObject> LoaderObj;  // the loading overlay on screen, if any
    // Told of every payout with its placement, after the video's own callback.
    RewardedVideoCallbacks onRewardedVideoCallBack;
    // The action the video being shown pays; cleared before it runs.
    RewardCallback toPerform;

    // The live manager, or null when none lives.
    static AdsManager* Instance() { return instance_.get(); }

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    // Interstitials. With a ready interstitial: shown at once for a scene switch, else through
    // the ShowAD routine. Not ready: nothing, and nothing is queued.
    void ShowInterstitial(bool isSceneSwitch);
    void LoadInterStitials();
    // How often the game has asked for an interstitial (shown or not).
    int interstitialRequests() const { return interstitialRequests_; }

    // Rewarded videos.
    bool HasRewardedVideo() const;
    // Shows a video that pays `callBack` once earned. Refused (logged, nothing changed) while
    // another of our videos is on screen.
    void ShowRewardedAd(RewardCallback callBack);
    // Shows a video, when one is available, that pays only the `onRewardedVideoCallBack` listeners.
    void ShowRewardedAd();
    // A reward button's press: with a manager and a video ready, shows the video paying `callBack`
    // and answers true. Otherwise false, with "Reward not given: ..." logged when a manager lives.
    static bool OfferRewardedVideo(RewardCallback callBack);
    // Whether a video we asked for is on screen (from the request until it closes or fails).
    bool rewardedVideoShowing() const { return videoShowing_; }

    // The banner: load replaces the one there is.
    void LoadTopBanner();
    void LoadBottomBanner();
    void LoadMRectBanner();
    void ShowTopBanner() { ShowBanner(); }
    void ShowBottomBanner() { ShowBanner(); }
    void ShowMRectBanner() { ShowBanner(); }
    void ShowBanner();
    void HideBanners();

    void ShowOfferWall();

    void SetCanvas(GameObject* parent) { CanvasObj = parent; }
    // The first root object carrying a canvas, or null.
    GameObject* GetCanvas() const;
    void ShowAdLoader();

    // Loads the scene of build index 1, while the scene this manager started in is still the
    // active one (a later call would cut the intro short or drop the player out of a mission).
    void LoadMenu();

private:
    AdService* service() const;
    void InitAdService();
    Routine RequestInterstitial();
    Routine RequestBanners();
    Routine ShowAD();
    void loadBanner(BannerSize size, BannerPosition position);
    void startVideo(RewardCallback callBack);

    void subscribe(AdService& service);
    void unsubscribe();
    void onRewarded(const AdPlacement& placement);
    void onVideoEndedUnpaid(const std::string& why);
    void onVideoClosed();

    static inline Ref<AdsManager> instance_;
    int interstitialRequests_ = 0;
    bool removing_ = false;   // a second manager on its way out
    std::string startScene_;  // the scene this manager was created in
    int startSceneIndex_ = -1;
    AdService* subscribedTo_ = nullptr;
    std::vector<std::function<void()>> unsubscribers_;
    bool videoShowing_ = false;  // one of our videos is on its way or on screen
    bool videoArmed_ = false;    // ... and has not paid yet
};

}  // namespace aegis::game
