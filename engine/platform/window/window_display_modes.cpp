#include "engine/platform/window/window_display_modes.h"

#include "engine/core/log.h"
#include "engine/platform/window/window.h"

namespace aegis {

void WindowDisplayModes::setFullscreen(bool on) {
    if (askedFullscreen_ == on) return;
    askedFullscreen_ = on;
    window_.setFullscreen(on);
}

bool WindowDisplayModes::fullscreen() const { return window_.isFullscreen(); }

void WindowDisplayModes::setVSync(bool on) {
    if (on && !vsyncAllowed_) {
        Log::line("Display: vsync stays off for this run (--no-vsync)");
        on = false;
    }
    vsync_ = window_.setVSync(on);
}

}  // namespace aegis
