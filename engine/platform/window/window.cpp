/*
 * Opens an SDL window with an OpenGL context, shown to the player or hidden for offscreen frames,
 * and passes size, swap, fullscreen and mouse requests on to SDL. Window::open makes one or two
 * attempts through tryOpen, each building the video subsystem, the window and the context in that
 * order inside an Impl. A failed attempt drops its Impl, which undoes whatever part was made. A
 * finished one moves into the Window, whose methods reach SDL's window through it.
 */
#include "engine/platform/window/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace aegis {
namespace {

// SDL's video subsystem for as long as a window needs it.
class SdlVideo {
public:
    // The hints come before SDL_InitSubSystem because SDL picks its video driver there. An object
    // is made only after that call succeeds, so the destructor's SDL_QuitSubSystem always pairs
    // with one init.
    static std::unique_ptr<SdlVideo> start(const char* driver, std::string& error) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver ? driver : "");
        // Touches arrive as touches and the mouse as the mouse: no made-up events of one for the other.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        return std::unique_ptr<SdlVideo>(new SdlVideo());
    }
    ~SdlVideo() {
        // SDL counts the inits of a subsystem, so this takes back only the one from start() and
        // leaves video running for any other holder.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last one out shuts SDL down fully, which also closes its connection to the session bus.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

private:
    SdlVideo() = default;
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
// SDL 2's context handle is a plain void pointer, so a unique_ptr<void> with this deleter can own
// it.
struct ContextDeleter {
    void operator()(void* c) const { SDL_GL_DeleteContext(c); }
};

// SDL reads these attributes when it makes the window and the context, so they must be set after
// the video subsystem starts and before SDL_CreateWindow.
void requestContext() {
#if defined(__ANDROID__) || defined(AEGIS_GLES)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The sizes are minimums: a driver may give more bits than asked.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

}  // namespace

// The context has to go before its window, and both before the video subsystem quits; reordering
// the members would break that.
struct Window::Impl {
    // Declared in the order they are made, so they are destroyed the other way round.
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<void, ContextDeleter> context;
};

namespace {

// One attempt on one video driver; null with the reason in `error`.
std::unique_ptr<Window::Impl> tryOpen(const WindowSettings& settings, const char* driver, Uint32 extraFlags,
                                      std::string& error) {
    auto impl = std::make_unique<Window::Impl>();
    impl->video = SdlVideo::start(driver, error);
    if (!impl->video) return nullptr;
    requestContext();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | extraFlags;
    impl->window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.size.x, settings.size.y, flags));
    if (!impl->window) {
        // The message is copied before the return destroys `impl`, since the SDL calls of that
        // clean-up may replace SDL's error text.
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context.reset(SDL_GL_CreateContext(impl->window.get()));
    if (!impl->context) {
        error = std::string("no OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(impl->window.get(), impl->context.get()) != 0) {
        error = std::string("the OpenGL context cannot be made current: ") + SDL_GetError();
        return nullptr;
    }
    // Offscreen frames are never shown, so they wait for no display refresh.
    const bool vsync = settings.vsync && settings.kind == WindowKind::Desktop;
    // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent. A
    // refusal is logged only when vsync was wanted and does not fail the attempt.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync)
        Log::write("This display cannot wait for vsync; frames are not synchronised");
    return impl;
}

}  // namespace

// `error` is written only on failure. The offscreen path keeps each attempt's reason in its own
// string and joins them when neither worked, so a first attempt that failed before a good second
// one leaves the caller's string alone.
std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
    if (settings.kind == WindowKind::Desktop) {
        auto impl = tryOpen(settings, nullptr, 0, error);
        if (!impl) return nullptr;
        // Without a display SDL falls back to drivers that show nothing: a player would see no game.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy") {
            error = "there is no display to show a window on";
            return nullptr;
        }
        // The constructor is private, so make_unique cannot reach it.
        return std::unique_ptr<Window>(new Window(std::move(impl), settings.kind));
    }
    std::string offscreenError;
    if (auto impl = tryOpen(settings, "offscreen", SDL_WINDOW_HIDDEN, offscreenError))
        return std::unique_ptr<Window>(new Window(std::move(impl), settings.kind));
    // Without EGL the offscreen driver has no GL; a hidden window on an X display still draws.
    std::string x11Error = "no X display";
    // With DISPLAY unset no second attempt runs, and x11Error keeps its first text for the joined
    // message.
    if (std::getenv("DISPLAY"))
        if (auto impl = tryOpen(settings, "x11", SDL_WINDOW_HIDDEN, x11Error))
            return std::unique_ptr<Window>(new Window(std::move(impl), settings.kind));
    error = "offscreen: " + offscreenError + "; hidden window: " + x11Error;
    return nullptr;
}

Window::Window(std::unique_ptr<Impl> impl, WindowKind kind) : impl_(std::move(impl)), kind_(kind) {}

// Defaulted here, where Impl is a complete type, because unique_ptr needs that to delete it.
Window::~Window() = default;

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(impl_->window.get(), &size.x, &size.y);
    return size;
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(impl_->window.get(), &size.x, &size.y);
    return size;
}

// The point is scaled first and flipped second, since the flip uses the height in drawable pixels.
// With an 800x600 window and 1600x1200 pixels, (100, 50) scales to (200, 100) and becomes (200,
// 1100). A window size of 0 counts as 1, which avoids dividing by zero.
glm::vec2 windowPointToScreenPixels(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const glm::vec2 window = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    const glm::vec2 drawable = drawableSize;
    const glm::vec2 scaled = point * (drawable / window);
    return {scaled.x, drawable.y - scaled.y};
}

glm::vec2 Window::toScreenPixels(glm::vec2 windowPoint) const {
    return windowPointToScreenPixels(windowPoint, windowSize(), drawableSize());
}

void Window::swapBuffers() { SDL_GL_SwapWindow(impl_->window.get()); }

// Binding leaves the viewport as it was, so a caller coming from a target of another size has to
// set it.
void Window::bindFramebuffer() const { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

// The mask also contains SDL's plain fullscreen bit, so either kind of fullscreen makes this true.
bool Window::isFullscreen() const {
    return (SDL_GetWindowFlags(impl_->window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggleFullscreen() { setFullscreen(!isFullscreen()); }

// The desktop kind of fullscreen keeps the display's current mode. Whether the switch took place
// shows in isFullscreen(), which reads the flags afresh.
void Window::setFullscreen(bool on) {
    if (isOffscreen() || on == isFullscreen()) return;
    SDL_SetWindowFullscreen(impl_->window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The result is the vsync state, not success: switching it off successfully returns false.
bool Window::setVSync(bool on) {
    if (isOffscreen()) return false;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return on;
    if (on) Log::write("This display cannot wait for vsync; frames are not synchronised");
    return false;
}

// SDL keeps this mode for the whole program rather than for one window, so whoever turns it on has
// to turn it off again.
void Window::setRelativeMouse(bool on) {
    if (isOffscreen()) return;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

bool Window::isRelativeMouse() const { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(impl_->window.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// SDL returns null while no video driver is running, and a std::string must not be built from
// null.
std::string Window::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

}  // namespace aegis
