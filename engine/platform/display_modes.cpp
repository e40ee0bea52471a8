/*
 * Remembers the fullscreen and vsync wishes of a run with no window and logs each real change;
 * installDisplayModes hands the engine whichever DisplayModes it is given, and ownership with it.
 */
#include "engine/platform/display_modes.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace aegis {
namespace {

void logNotApplied(const char* what, bool on) {
    Log::line("Display: ", what, on ? " on" : " off", " is kept for a window; this run has none to apply it to");
}

}  // namespace

void WindowlessDisplayModes::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    fullscreen_ = on;
    logNotApplied("fullscreen", on);
}

void WindowlessDisplayModes::setVSync(bool on) {
    // vsync_ starts true, so a first setVSync(true) logs nothing.
    if (on == vsync_) return;
    vsync_ = on;
    logNotApplied("vsync", on);
}

DisplayModes& installDisplayModes(Engine& engine, std::unique_ptr<DisplayModes> modes) {
    return engine.install<DisplayModes>(std::move(modes));
}

}  // namespace aegis
