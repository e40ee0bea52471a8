#pragma once
// The settings' fullscreen and vsync applied to the game's desktop window, at once.
#include <optional>

#include "engine/platform/display_modes.h"

namespace aegis {

class Window;

class WindowDisplayModes final : public DisplayModes {
public:
    // `vsyncAllowed` false (the command line's --no-vsync) keeps vsync off whatever the settings say.
    WindowDisplayModes(Window& window, bool vsyncAllowed) : window_(window), vsyncAllowed_(vsyncAllowed) {}

    void setFullscreen(bool on) override;
    void setVSync(bool on) override;
    bool fullscreen() const override;
    bool vsync() const override { return vsync_; }
    bool wantsVSync() const override { return vsyncAllowed_ && askedVSync_.value_or(false); }

private:
    Window& window_;  // outlives the game that holds this
    bool vsyncAllowed_;
    bool vsync_ = false;
    // What the settings last asked: asked again (each scene applies them) it changes nothing, so a
    // window the player took fullscreen with F11 stays so.
    std::optional<bool> askedFullscreen_;
    std::optional<bool> askedVSync_;
};

}  // namespace aegis
