/*
 * Passes fullscreen and vsync requests on to the window only when they differ from the last
 * request.
 */
#include "engine/platform/window/window_display_modes.h"

#include "engine/core/log.h"
#include "engine/platform/window/window.h"

namespace aegis {

void WindowDisplayModes::setFullscreen(bool on) {
    // The optional starts empty and so equals neither value: the first request gets through even
    // when it is false.
    if (askedFullscreen_ == on) return;
    askedFullscreen_ = on;
    const bool was = window_.isFullscreen();
    window_.setFullscreen(on);
    if (window_.isFullscreen() != was) Log::line("Display: fullscreen ", on ? "on" : "off");
}

bool WindowDisplayModes::fullscreen() const { return window_.isFullscreen(); }

void WindowDisplayModes::setVSync(bool on) {
    if (askedVSync_ == on) return;
    // Stored before --no-vsync can change `on`, so repeating the same request is still recognised
    // and logs nothing more.
    askedVSync_ = on;
    if (on && !vsyncAllowed_) {
        Log::line("Display: vsync stays off for this run (--no-vsync)");
        on = false;
    }
    vsync_ = window_.setVSync(on);  // a display that cannot wait says so itself
    Log::line("Display: vsync ", vsync_ ? "on" : "off");
}

}  // namespace aegis
