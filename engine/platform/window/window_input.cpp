/*
 * Drains SDL's event queue and sorts each event by type to the keyboard, the mouse router, the
 * fingers, the gamepads or the application. Impl::handle counts a person's presses first and then
 * dispatches, while its helpers turn SDL's positions into the engine's pixels with the origin at
 * the bottom left. Services are looked up at each use, and one that is absent is skipped. Once the
 * queue is empty the mouse router is refreshed, so the pointer's capture follows the game's view.
 */
#include "engine/platform/window/window_input.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/input/touch_input.h"
#include "engine/platform/application.h"
#include "engine/platform/window/finger_ids.h"
#include "engine/platform/window/gamepads.h"
#include "engine/platform/window/look_input.h"
#include "engine/platform/window/mouse_router.h"
#include "engine/platform/window/window.h"

namespace aegis {

// Engine and window are held by reference, and the router's callback refers to the window too, so
// both must outlive this object.
struct WindowInput::Impl {
    Engine& engine;
    Window& window;
    KeyMappingOptions keys;
    Gamepads gamepads;
    MouseRouter mouse;
    FingerIds fingers;
    unsigned long personPresses = 0;

    Impl(Engine& e, Window& w, const KeyMappingOptions& k)
        : engine(e), window(w), keys(k), mouse(e, [&w](bool captured) { w.setRelativeMouse(captured); }) {}

    template <class T>
    T* get() const {
        return engine.service<T>();
    }

    void screenChanged() {
        const glm::ivec2 size = window.drawableSize();
        if (auto* app = get<Application>()) app->setScreenSize(size.x, size.y);
    }

    // Repeats are dropped, so a held key gives one press; releases always go through. The tests
    // are independent: one key may carry a window command, a key name and a look button or
    // direction at once.
    void key(const SDL_KeyboardEvent& e, bool down) {
        if (down && e.repeat) return;
        const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
        const KeyAction action = mapKey(e.keysym.sym, alt, keys);
        if (down && action.command == WindowCommand::ToggleFullscreen) window.toggleFullscreen();
        if (down && action.command == WindowCommand::ToggleMouseLook)
            mouse.setMouseLook(!mouse.mouseLook(), currentPointer());
        if (auto* keyboard = get<Keyboard>(); keyboard && !action.keyName.empty())
            down ? keyboard->keyDown(action.keyName) : keyboard->keyUp(action.keyName);
        if (auto* look = get<LookInput>()) {
            if (action.button) look->setButton(*action.button, InputSource::Keys, down);
            if (action.direction) look->setDirection(*action.direction, down);
        }
    }

    // Serves callers with no mouse event at hand, such as the mouse look toggle and the refresh
    // after polling, with the position SDL last recorded.
    glm::vec2 currentPointer() const {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        return window.toScreenPixels({static_cast<float>(x), static_cast<float>(y)});
    }

    void motion(const SDL_MouseMotionEvent& e) {
        // SDL gives this id to mouse events it makes from touches. finger() handles the touch
        // itself, so letting them through would count it twice.
        if (e.which == SDL_TOUCH_MOUSEID) return;
        // Pixels of the picture, y up, whatever the display's density.
        const glm::vec2 scale =
            glm::vec2(window.drawableSize()) / glm::max(glm::vec2(window.windowSize()), glm::vec2(1.0f));
        // SDL's y grows downwards, hence the minus. With 1600x1200 pixels for 800x600 units the
        // scale is 2, so xrel 3 and yrel 2 become (6, -4).
        mouse.motion({e.xrel * scale.x, -e.yrel * scale.y},
                     window.toScreenPixels({static_cast<float>(e.x), static_cast<float>(e.y)}));
    }

    void button(const SDL_MouseButtonEvent& e, bool down) {
        if (e.which == SDL_TOUCH_MOUSEID) return;
        const glm::vec2 at = window.toScreenPixels({static_cast<float>(e.x), static_cast<float>(e.y)});
        switch (e.button) {
        case SDL_BUTTON_LEFT: mouse.button(MouseButton::Left, down, at); break;
        case SDL_BUTTON_RIGHT: mouse.button(MouseButton::Right, down, at); break;
        case SDL_BUTTON_MIDDLE: mouse.button(MouseButton::Middle, down, at); break;
        default: break;
        }
    }

    void finger(const SDL_TouchFingerEvent& e) {
        auto* touches = get<TouchInput>();
        if (!touches) return;
        const glm::vec2 drawable = window.drawableSize();
        // SDL gives finger positions as fractions of the window from its top left. On 1600x1200
        // pixels (0.25, 0.25) becomes (400, 900).
        const glm::vec2 at{e.x * drawable.x, (1.0f - e.y) * drawable.y};
        const int id = fingers.idOf(e.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            touches->fingerDown(id, at);
        } else if (e.type == SDL_FINGERMOTION) {
            touches->fingerMove(id, at);
        } else {
            touches->fingerUp(id, at);
            // Released last, after fingerUp has gone out under the number this finger had.
            fingers.release(e.fingerId);
        }
    }

    void windowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
        // One resize can raise more than one of these events. screenChanged() asks the window for
        // its pixels, because the numbers in the event are in window units.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN: screenChanged(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys let go while another window has the focus would otherwise stay held.
            if (auto* look = get<LookInput>()) look->releaseAll();
            // The router keeps its own flag for the right button's look, which releaseAll() on the
            // LookInput does not reach.
            mouse.focusLost();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (auto* app = get<Application>()) app->quit();
            break;
        default: break;
        }
    }

    static bool isPersonPress(const SDL_Event& e) {
        switch (e.type) {
        case SDL_KEYDOWN: return e.key.repeat == 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_CONTROLLERBUTTONDOWN: return true;
        default: return false;
        }
    }

    void handle(const SDL_Event& e) {
        // Counted before the dispatch, so a press that no mapping or service uses still counts.
        if (isPersonPress(e)) ++personPresses;
        switch (e.type) {
        case SDL_QUIT:
            if (auto* app = get<Application>()) app->quit();
            break;
        case SDL_WINDOWEVENT: windowEvent(e.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: key(e.key, e.type == SDL_KEYDOWN); break;
        case SDL_MOUSEMOTION: motion(e.motion); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: button(e.button, e.type == SDL_MOUSEBUTTONDOWN); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e.tfinger); break;
        default:
            // Whatever was not sorted above comes here, gamepad events among it, and is dropped
            // while there is no LookInput to receive it.
            if (auto* look = get<LookInput>()) gamepads.handle(&e, *look);
            break;
        }
    }
};

WindowInput::WindowInput(Engine& engine, Window& window, const KeyMappingOptions& keys)
    : impl_(std::make_unique<Impl>(engine, window, keys)) {
    // The window is already open, so its size is handed over now instead of waiting for a first
    // size event.
    impl_->screenChanged();
}

// Frees the pointer in case it is still captured; the window must still exist at this point.
WindowInput::~WindowInput() { impl_->window.setRelativeMouse(false); }

void WindowInput::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->handle(e);
    // Runs in frames without events too, since the game can show or hide its view with no input at
    // all.
    impl_->mouse.refresh(impl_->currentPointer());
}

unsigned long WindowInput::personPresses() const { return impl_->personPresses; }

bool WindowInput::mouseLook() const { return impl_->mouse.mouseLook(); }
void WindowInput::setMouseLook(bool on) { impl_->mouse.setMouseLook(on, impl_->currentPointer()); }

}  // namespace aegis
