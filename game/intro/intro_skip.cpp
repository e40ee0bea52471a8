/*
 * Polls the keyboard each frame and fires the skip event at most once per component.
 */
#include "game/intro/intro_skip.h"

#include "engine/core/engine.h"
#include "engine/input/keyboard.h"

namespace aegis::game {

void IntroSkip::start() { onSkip.reportBadCalls(*this, "onSkip"); }

void IntroSkip::update() {
    if (skipped_) return;
    const Keyboard* keys = engine().service<Keyboard>();
    if (!keys) return;
    if (keys->wasPressed("Escape") || keys->wasPressed("Space") || keys->wasPressed("Return")) {
        // Set before the call, so the latch already holds while the listeners run.
        skipped_ = true;
        onSkip.invoke(*this, "onSkip");
    }
}

}  // namespace aegis::game
