/*
 * SetAlpha only sets up a fade; update then steps it frame by frame and switches input blocking
 * when a step returns true.
 */
#include "game/menu/fade_in_out.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace aegis::game {

void FadeInOut::awake() {
    group_ = gameObject().getComponent<CanvasGroup>();
    if (!group_) group_ = &gameObject().addComponent<CanvasGroup>();
}

void FadeInOut::start() {
    if (!useStart || !group_) return;
    group_->setAlpha(fade_.target);
    setBlocking(false);
}

void FadeInOut::SetAlpha(float val, float tVal) {
    fade_.smoothTime = tVal;
    fade_.start(val);
}

void FadeInOut::setBlocking(bool blocking) { SmoothFade::setInput(*group_, blocking); }

void FadeInOut::update() {
    if (!group_ || !fade_.running || !fade_.step(*group_, engine().clock().deltaTime())) return;
    // Tests the requested target, not the moving opacity. A target of 0.5 matches neither line and
    // leaves blocking as it was.
    if (fade_.target == 1.0f) setBlocking(true);
    if (fade_.target == 0.0f) setBlocking(false);
}

}  // namespace aegis::game
