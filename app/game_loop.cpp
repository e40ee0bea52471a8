/*
 * Connects a session to a surface it can draw into and drives its frames until a stop is asked
 * for. Attaching wraps a window or offscreen frame in FrameTarget callbacks that refer to it, so
 * it must stay alive while the session can still draw. The windowed loop feeds measured time to
 * the engine, while the paced one uses the session's fixed step. Both test for stopping only
 * between frames, so a long frame delays it.
 */
#include "app/game_loop.h"

#include <algorithm>
#include <thread>

#include "app/game_session.h"
#include "engine/platform/application.h"
#include "engine/platform/display_modes.h"
#include "engine/platform/window/window.h"
#include "engine/platform/window/window_display_modes.h"
#include "engine/platform/window/window_input.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/render/resolution_scale.h"
#include "engine/ui/event_system.h"

namespace aegis::app {
namespace {

using Clock = std::chrono::steady_clock;

bool quitRequested(GameSession& session) {
    const Application* application = session.engine().service<Application>();
    return application && application->quitRequested();
}

// Without a limit the time is never up; a limit of 0 is up at the first check, before any frame
// runs.
bool timeIsUp(Clock::time_point start, std::optional<float> runSeconds) {
    return runSeconds && Clock::now() - start >= std::chrono::duration<double>(*runSeconds);
}

}  // namespace

float clampFrameSeconds(double realSeconds) {
    return static_cast<float>(std::clamp(realSeconds, 0.0, longestFrameSeconds));
}

std::chrono::nanoseconds frameBudget(std::optional<int> fpsCap, bool vsync, int refreshHz) {
    constexpr int assumedRefreshHz = 60;
    int perSecond = 0;
    // A cap above 0 wins over vsync, even one faster than the display: 30 gives 33,333,333 ns. A
    // cap of 0 or less counts as none, so vsync at an unknown refresh rate then gives 16,666,666
    // ns.
    if (fpsCap && *fpsCap > 0)
        perSecond = *fpsCap;
    else if (vsync)
        perSecond = refreshHz > 0 ? refreshHz : assumedRefreshHz;
    if (perSecond <= 0) return std::chrono::nanoseconds(0);
    return std::chrono::nanoseconds(1'000'000'000LL / perSecond);
}

namespace {

bool attachTarget(GameSession& session, FrameTarget target, std::string& error) {
    // Created before the session is touched, so a failure leaves the session's earlier renderer
    // and target in place.
    auto renderer = GlRenderer::create(error);
    if (!renderer) return false;
    const glm::ivec2 size = target.framebufferSize();
    session.attachRenderer(std::move(renderer), std::move(target));
    if (auto* application = session.engine().service<Application>()) application->setScreenSize(size.x, size.y);
    return true;
}

}  // namespace

bool attachWindow(GameSession& session, Window& window, std::string& error, bool vsyncAllowed) {
    FrameTarget target;
    target.framebufferSize = [&window] { return window.drawableSize(); };
    target.bind = [&window] { window.bindFramebuffer(); };
    // A hidden window's frame stays in its buffer, where screenshots read it; a shown one is swapped.
    if (!window.isOffscreen()) target.present = [&window] { window.swapBuffers(); };
    if (!attachTarget(session, std::move(target), error)) return false;
    // The window reports the left button as finger 0; routed as the mouse too, each press would count twice.
    if (auto* events = session.engine().service<EventSystem>()) events->setRoutesMouse(false);
    if (!window.isOffscreen())
        installDisplayModes(session.engine(), std::make_unique<WindowDisplayModes>(window, vsyncAllowed));
    return true;
}

std::unique_ptr<OffscreenFrame> OffscreenFrame::open(glm::ivec2 size, std::string& error) {
    std::string eglError;
    // The hidden window is tried only if this fails; the EGL reason is kept apart and reported
    // only when both fail.
    if (auto context = OffscreenGlContext::create(size, eglError))
        return std::unique_ptr<OffscreenFrame>(new OffscreenFrame(std::move(context), nullptr));
    std::string windowError;
    auto window = Window::open(WindowSettings{.title = "", .size = size, .vsync = false, .kind = WindowKind::Offscreen},
                               windowError);
    if (!window) {
        error = "EGL: " + eglError + "; " + windowError;
        return nullptr;
    }
    return std::unique_ptr<OffscreenFrame>(new OffscreenFrame(nullptr, std::move(window)));
}

// open() passes exactly one of the two non-null, and size(), bindFramebuffer() and method() rely
// on it: without a context they use the window unchecked.
OffscreenFrame::OffscreenFrame(std::unique_ptr<OffscreenGlContext> context, std::unique_ptr<Window> window)
    : context_(std::move(context)), window_(std::move(window)) {}

OffscreenFrame::~OffscreenFrame() = default;

glm::ivec2 OffscreenFrame::size() const { return context_ ? context_->size() : window_->drawableSize(); }

void OffscreenFrame::bindFramebuffer() const {
    if (context_)
        context_->bindFramebuffer();
    else
        window_->bindFramebuffer();
}

void OffscreenFrame::finish() const {
    if (context_) context_->finish();
}

void OffscreenFrame::endFrame() {
    if (context_) context_->endFrame();
}

std::string OffscreenFrame::method() const { return context_ ? "egl" : window_->videoDriver(); }

bool attachOffscreen(GameSession& session, OffscreenFrame& frame, std::string& error) {
    FrameTarget target;
    target.framebufferSize = [&frame] { return frame.size(); };
    target.bind = [&frame] { frame.bindFramebuffer(); };
    // Does nothing when the frame is backed by the hidden window, as endFrame() only acts on a
    // context.
    target.present = [&frame] { frame.endFrame(); };
    return attachTarget(session, std::move(target), error);
}

void runWindowed(GameSession& session, WindowInput& input, const LoopSettings& settings,
                 const std::function<bool()>& stopRequested) {
    const auto start = Clock::now();
    auto last = start;
    while (!stopRequested() && !quitRequested(session) && !timeIsUp(start, settings.runSeconds)) {
        input.pollEvents();
        if (settings.afterEvents) settings.afterEvents();
        // A quit that arrived with the events just handled ends the loop here instead of after one
        // more frame.
        if (quitRequested(session)) break;
        const auto now = Clock::now();
        // Measured from frame start to frame start, so it includes the last frame's work and its
        // sleep.
        session.engine().frame(clampFrameSeconds(std::chrono::duration<double>(now - last).count()));
        // The frame's own work (its drawing and presenting included, the cap's sleep left out)
        // steers the automatic resolution of the world.
        if (auto* scale = session.engine().service<ResolutionScale>())
            scale->frameTook(std::chrono::duration<double>(Clock::now() - now).count());
        last = now;
        // Read every frame: the settings screen turns vsync on and off while the game runs.
        const DisplayModes* modes = session.engine().service<DisplayModes>();
        const auto budget = frameBudget(settings.fpsCap, modes && modes->wantsVSync(), settings.refreshHz);
        // Counted from the frame's start: with a budget of 33 ms and 10 ms of work it sleeps about
        // 23 ms. A frame over budget does not sleep, and the lost time is not made up.
        if (budget.count() > 0) std::this_thread::sleep_until(now + budget);
    }
}

void runPaced(GameSession& session, std::optional<float> runSeconds, const std::function<bool()>& stopRequested) {
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(session.frameSeconds()));
    const auto start = Clock::now();
    auto next = start;
    while (!stopRequested() && !quitRequested(session) && !timeIsUp(start, runSeconds)) {
        session.runFrames(1);
        // Deadlines advance by a fixed step, so lost time is caught up: at 1/60 s a first frame of
        // 50 ms uses up three deadlines, and the next two frames run without sleeping.
        next += frame;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace aegis::app
