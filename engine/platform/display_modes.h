#pragma once
// Fullscreen and vsync as the player sets them in the game's settings. A desktop window applies a
// change at once; a run without one to change (headless, offscreen) remembers what was asked and
// says in the log that it has nothing to apply it to.
#include <memory>

namespace aegis {

class Engine;

class DisplayModes {
public:
    virtual ~DisplayModes() = default;
    virtual void setFullscreen(bool on) = 0;
    virtual void setVSync(bool on) = 0;
    virtual bool fullscreen() const = 0;
    virtual bool vsync() const = 0;
    // The settings ask for vsync and the command line allows it, whether or not the display can
    // wait: where it cannot, the window's loop paces frames to the display's rate instead.
    virtual bool wantsVSync() const = 0;
};

// Headless and offscreen runs: nothing is shown, so nothing changes; each change asked for is one log
// line (asking again for what is already asked writes none).
class WindowlessDisplayModes final : public DisplayModes {
public:
    void setFullscreen(bool on) override;
    void setVSync(bool on) override;
    bool fullscreen() const override { return fullscreen_; }
    bool vsync() const override { return vsync_; }
    bool wantsVSync() const override { return vsync_; }

private:
    bool fullscreen_ = false;
    bool vsync_ = true;
};

DisplayModes& installDisplayModes(Engine& engine, std::unique_ptr<DisplayModes> modes);

}  // namespace aegis
