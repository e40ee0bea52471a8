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
#include "engine/platform/window/window.h"

namespace aegis {

struct WindowInput::Impl {
    Engine& engine;
    Window& window;
    KeyMappingOptions keys;
    Gamepads gamepads;
    bool mouseLook = false;   // toggled with M
    bool rightLook = false;   // the right button is held to look, with mouse look off
    bool leftIsTouch = false; // the left button is down as finger 0
    FingerIds fingers;

    Impl(Engine& e, Window& w, const KeyMappingOptions& k) : engine(e), window(w), keys(k) {}

    template <class T>
    T* get() const { return engine.service<T>(); }

    void updateRelativeMouse() { window.setRelativeMouse(mouseLook || rightLook); }

    void screenChanged() {
        const glm::ivec2 size = window.drawableSize();
        if (auto* app = get<Application>()) app->setScreenSize(size.x, size.y);
    }

    void key(const SDL_KeyboardEvent& e, bool down) {
        if (down && e.repeat) return;
        const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
        const KeyAction action = mapKey(e.keysym.sym, alt, keys);
        if (down && action.command == WindowCommand::ToggleFullscreen) window.toggleFullscreen();
        if (down && action.command == WindowCommand::ToggleMouseLook) setMouseLook(!mouseLook);
        if (auto* keyboard = get<Keyboard>(); keyboard && !action.keyName.empty())
            down ? keyboard->keyDown(action.keyName) : keyboard->keyUp(action.keyName);
        if (auto* look = get<LookInput>()) {
            if (action.button) look->setButton(*action.button, InputSource::Keys, down);
            if (action.direction) look->setDirection(*action.direction, down);
        }
    }

    void setMouseLook(bool on) {
        if (on && leftIsTouch) liftLeftTouch(currentPointer());
        mouseLook = on;
        if (!on)
            if (auto* look = get<LookInput>()) {
                look->setButton(LookButton::Fire, InputSource::Mouse, false);
                look->setButton(LookButton::Zoom, InputSource::Mouse, false);
            }
        updateRelativeMouse();
    }

    glm::vec2 currentPointer() const {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        return window.toScreenPixels({static_cast<float>(x), static_cast<float>(y)});
    }

    void liftLeftTouch(glm::vec2 at) {
        leftIsTouch = false;
        if (auto* touches = get<TouchInput>()) touches->fingerUp(0, at);
        if (auto* mouse = get<Mouse>()) mouse->buttonUp(MouseButton::Left, at);
    }

    void motion(const SDL_MouseMotionEvent& e) {
        if (e.which == SDL_TOUCH_MOUSEID) return;
        if (mouseLook || rightLook) {
            // Pixels of the picture, y up, whatever the display's density.
            const glm::vec2 scale = glm::vec2(window.drawableSize()) / glm::max(glm::vec2(window.windowSize()), glm::vec2(1.0f));
            if (auto* look = get<LookInput>()) look->addLookDelta({e.xrel * scale.x, -e.yrel * scale.y});
            if (mouseLook) return;  // the pointer is hidden and held: it points at nothing
        }
        const glm::vec2 at = window.toScreenPixels({static_cast<float>(e.x), static_cast<float>(e.y)});
        if (auto* mouse = get<Mouse>()) mouse->moveTo(at);
        if (leftIsTouch)
            if (auto* touches = get<TouchInput>()) touches->fingerMove(0, at);
    }

    void button(const SDL_MouseButtonEvent& e, bool down) {
        if (e.which == SDL_TOUCH_MOUSEID) return;
        const glm::vec2 at = window.toScreenPixels({static_cast<float>(e.x), static_cast<float>(e.y)});
        auto* look = get<LookInput>();
        if (mouseLook && (e.button == SDL_BUTTON_LEFT || e.button == SDL_BUTTON_RIGHT)) {
            if (look) look->setButton(e.button == SDL_BUTTON_LEFT ? LookButton::Fire : LookButton::Zoom, InputSource::Mouse, down);
            return;
        }
        auto* mouse = get<Mouse>();
        if (e.button == SDL_BUTTON_LEFT) {
            if (down) {
                leftIsTouch = true;
                if (auto* touches = get<TouchInput>()) touches->fingerDown(0, at);
                if (mouse) mouse->buttonDown(MouseButton::Left, at);
            } else if (leftIsTouch) {
                liftLeftTouch(at);
            }
        } else if (e.button == SDL_BUTTON_RIGHT) {
            rightLook = down;
            updateRelativeMouse();
            if (mouse) down ? mouse->buttonDown(MouseButton::Right, at) : mouse->buttonUp(MouseButton::Right, at);
        } else if (e.button == SDL_BUTTON_MIDDLE && mouse) {
            down ? mouse->buttonDown(MouseButton::Middle, at) : mouse->buttonUp(MouseButton::Middle, at);
        }
    }

    void finger(const SDL_TouchFingerEvent& e) {
        auto* touches = get<TouchInput>();
        if (!touches) return;
        const glm::vec2 drawable = window.drawableSize();
        const glm::vec2 at{e.x * drawable.x, (1.0f - e.y) * drawable.y};
        const int id = fingers.idOf(e.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            touches->fingerDown(id, at);
        } else if (e.type == SDL_FINGERMOTION) {
            touches->fingerMove(id, at);
        } else {
            touches->fingerUp(id, at);
            fingers.release(e.fingerId);
        }
    }

    void windowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN: screenChanged(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys let go while another window has the focus would otherwise stay held.
            if (auto* look = get<LookInput>()) look->releaseAll();
            rightLook = false;
            updateRelativeMouse();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (auto* app = get<Application>()) app->quit();
            break;
        default: break;
        }
    }

    void handle(const SDL_Event& e) {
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
            if (auto* look = get<LookInput>()) gamepads.handle(&e, *look);
            break;
        }
    }
};

WindowInput::WindowInput(Engine& engine, Window& window, const KeyMappingOptions& keys)
    : impl_(std::make_unique<Impl>(engine, window, keys)) {
    impl_->screenChanged();
}

WindowInput::~WindowInput() {
    impl_->window.setRelativeMouse(false);
}

void WindowInput::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->handle(e);
}

bool WindowInput::mouseLook() const { return impl_->mouseLook; }
void WindowInput::setMouseLook(bool on) { impl_->setMouseLook(on); }

}  // namespace aegis
