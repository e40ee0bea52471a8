#pragma once
// The loops that run the game: in a window at the real frame time, or paced at the fixed frame
// time (headless and offscreen runs), and the hook-up of the GL renderer to a window.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace aegis {
class OffscreenGlContext;
class Window;
class WindowInput;
}  // namespace aegis

namespace aegis::app {

class GameSession;

// The longest frame the game is told about: after a stall (a dragged window, a breakpoint) the game
// goes on from where it was instead of jumping ahead.
inline constexpr double longestFrameSeconds = 0.1;

// The frame time handed to the engine for `realSeconds` since the last frame.
float clampFrameSeconds(double realSeconds);
// The shortest time a frame may take: under a cap of `fpsCap` frames a second; else, with vsync asked for,
// one refresh of a display of `refreshHz` (60 when it does not say). Where the swap itself waits for
// the display that leaves nothing to sleep; where it cannot wait (a virtual display, some drivers)
// a still screen would otherwise be drawn as fast as the processor goes. Zero without either.
std::chrono::nanoseconds frameBudget(std::optional<int> fpsCap, bool vsync = false, int refreshHz = 0);

// Makes the GL renderer on the window's context and has the session draw every frame into the window.
// False with the reason in `error` when the renderer cannot start.
// The settings' fullscreen and vsync go to the window from then on; `vsyncAllowed` false (--no-vsync)
// keeps vsync off.
bool attachWindow(GameSession& session, Window& window, std::string& error, bool vsyncAllowed = true);

// A frame drawn without a display: an EGL context of its own (surfaceless, on Mesa) when one can be
// made, else a hidden window (SDL's offscreen video driver, else a hidden window on $DISPLAY).
class OffscreenFrame {
public:
    // Null with the reasons in `error` when neither way gives a GL context.
    static std::unique_ptr<OffscreenFrame> open(glm::ivec2 size, std::string& error);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    glm::ivec2 size() const;
    void bindFramebuffer() const;
    // Waits until everything drawn so far is finished (timing frames); the hidden-window fallback
    // does not wait.
    void finish() const;
    // The end of a frame, as a window's swap: waits until the frame before is drawn, so drawn
    // frames do not queue up in the driver (see OffscreenGlContext::endFrame).
    void endFrame();
    // "egl" or the hidden window's video driver.
    std::string method() const;

private:
    OffscreenFrame(std::unique_ptr<OffscreenGlContext> context, std::unique_ptr<Window> window);
    std::unique_ptr<OffscreenGlContext> context_;
    std::unique_ptr<Window> window_;
};

// As attachWindow, into an offscreen frame; the frame keeps what was drawn for screenshots.
bool attachOffscreen(GameSession& session, OffscreenFrame& frame, std::string& error);

struct LoopSettings {
    std::optional<int> fpsCap;
    int refreshHz = 0;                // the window's display, for pacing frames while vsync is on
    std::optional<float> runSeconds;  // stop after this much real time
    // Called every frame after the window's events were handled, before the frame runs.
    std::function<void()> afterEvents;
};

// Runs frames until the window is closed, the game quits, `stopRequested` says so or the time is up.
void runWindowed(GameSession& session, WindowInput& input, const LoopSettings& settings,
                 const std::function<bool()>& stopRequested);
// Runs frames of the session's fixed frame time, paced to the real clock, until the game quits,
// `stopRequested` says so or the time is up.
void runPaced(GameSession& session, std::optional<float> runSeconds, const std::function<bool()>& stopRequested);

}  // namespace aegis::app
