#pragma once
// A button that pays through a rewarded video ("DOUBLE REWARD", "+1 GRENADE", free cash) shows
// whether a video is ready: while none is, its opacity group dims it and takes its presses without
// acting, so the player sees the offer is not open yet rather than pressing a button that does
// nothing. Its own interactable flag stays with the screen that owns the button (a reward already
// granted), so the two never fight.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {
class CanvasGroup;
}

namespace aegis::game {

class RewardedVideoOffer : public Component {
public:
    // Opacity of the button while no video is ready.
    float unavailableAlpha = 0.4f;

    void awake() override;
    void update() override;

    // Whether the advertising manager has a video to show now.
    static bool videoReady();

private:
    void show(bool available);
    Ref<CanvasGroup> group_;
};

}  // namespace aegis::game
