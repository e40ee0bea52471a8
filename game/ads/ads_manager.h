#pragma once
// The one gateway to advertising, for now only the part start-up needs: a single process-wide
// manager that outlives scene loads, and interstitial requests that are counted and logged.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class AdsManager : public Component {
public:
    // The live manager, or null when none lives.
    static AdsManager* Instance() { return instance_.get(); }

    // The first manager keeps itself (and its object) across scene loads; a later one removes its own object.
    void awake() override;

    // Connecting this to the ad service is later work; until then a request is only counted.
    void ShowInterstitial(bool isSceneSwitch);
    int interstitialRequests() const { return interstitialRequests_; }

private:
    static inline Ref<AdsManager> instance_;
    int interstitialRequests_ = 0;
};

}  // namespace aegis::game
