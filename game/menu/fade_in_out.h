#pragma once
// The dimming layer behind popups. Fully dimmed it swallows every press on the screen beneath, so
// only the popup's buttons answer; fully clear it lets them through again.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/canvas_group.h"
#include "game/menu/smooth_fade.h"

namespace aegis::game {

class FadeInOut : public Component {
public:
    bool useStart = false;  // clear the layer when the menu starts

    // Starts fading to opacity `val` with smoothing time `tVal`.
    void SetAlpha(float val, float tVal);

    bool isFading() const { return fade_.running; }
    float targetAlpha() const { return fade_.target; }
    bool blocksInput() const { return group_ && group_->blocksRaycasts; }

    void awake() override;
    void start() override;
    void update() override;

private:
    void setBlocking(bool blocking);

    SmoothFade fade_;
    Ref<CanvasGroup> group_;
};

}  // namespace aegis::game
