// The window's events as the engine's input: SDL events are pushed into a hidden window's queue and
// read back from the services the game reads. Skipped where no hidden window can be made.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/install_pointer_input.h"
#include "engine/input/keyboard.h"
#include "engine/input/touch_input.h"
#include "engine/platform/application.h"
#include "engine/platform/window/look_input.h"
#include "engine/platform/window/window.h"
#include "engine/platform/window/window_input.h"
#include "engine/render/offscreen_gl_context.h"

namespace aegis {
namespace {

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        std::string error;
        // The render layer's offscreen context leaves its EGL display open, which keeps Mesa's driver
        // loaded; SDL alone unloads it at shutdown and the sanitizers then report the driver's own
        // memory as leaked.
        if (!OffscreenGlContext::create({8, 8}, error)) GTEST_SKIP() << "no GL here: " << error;
        window = Window::open(
            WindowSettings{.title = "input test", .size = {400, 300}, .vsync = false, .kind = WindowKind::Offscreen},
            error);
        if (!window) GTEST_SKIP() << "no hidden window here: " << error;
        engine.install(std::make_unique<Keyboard>());
        engine.addStageHandler(FrameStage::Input, [this] { engine.service<Keyboard>()->beginFrame(); });
        installPointerInput(engine);
        installLookInput(engine);
        installApplication(engine, true);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void start(bool developerKeys) {
        input = std::make_unique<WindowInput>(engine, *window, KeyMappingOptions{.developerKeys = developerKeys});
    }

    void pushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    void pushButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void frame() {
        input->pollEvents();
        engine.frame(1.0f / 60.0f);
    }

    std::unique_ptr<Window> window;
    Engine engine;
    std::unique_ptr<WindowInput> input;
};

TEST_F(WindowInputTest, DeveloperKeysAreDroppedUnlessAskedFor) {
    start(false);
    pushKey(SDLK_a, true);
    pushKey(SDLK_w, true);
    frame();
    EXPECT_FALSE(engine.service<Keyboard>()->isHeld("a"));
    EXPECT_TRUE(engine.service<Keyboard>()->isHeld("w"));
    EXPECT_GT(engine.service<LookInput>()->move().y, 0.0f);

    input.reset();
    start(true);
    pushKey(SDLK_d, true);
    frame();
    EXPECT_TRUE(engine.service<Keyboard>()->wasPressed("d"));
}

TEST_F(WindowInputTest, TheLeftButtonIsFingerZeroAtTheScreenPixel) {
    start(false);
    const glm::ivec2 drawable = window->drawableSize();
    pushButton(SDL_BUTTON_LEFT, true, 100, 50);
    frame();
    const Touch* touch = engine.service<TouchInput>()->findTouch(0);
    ASSERT_NE(touch, nullptr);
    const glm::vec2 expected = windowPointToScreenPixels({100, 50}, window->windowSize(), drawable);
    EXPECT_EQ(touch->position, expected);
    pushButton(SDL_BUTTON_LEFT, false, 100, 50);
    frame();
    frame();
    EXPECT_EQ(engine.service<TouchInput>()->findTouch(0), nullptr);
}

TEST_F(WindowInputTest, MouseLookTurnsTheButtonsIntoFireAndZoom) {
    start(false);
    LookInput& look = *engine.service<LookInput>();
    look.lookAreaShown();  // the mission's view is on screen
    pushKey(SDLK_m, true);
    pushButton(SDL_BUTTON_LEFT, true, 10, 10);
    pushButton(SDL_BUTTON_RIGHT, true, 10, 10);
    frame();
    EXPECT_TRUE(input->mouseLook());
    EXPECT_TRUE(look.isHeld(LookButton::Fire));
    EXPECT_TRUE(look.isHeld(LookButton::Zoom));
    EXPECT_EQ(engine.service<TouchInput>()->touchCount(), 0);
}

TEST_F(WindowInputTest, MouseLookRestsWhileNoViewIsShown) {
    start(false);
    LookInput& look = *engine.service<LookInput>();
    look.lookAreaShown();
    pushKey(SDLK_m, true);
    pushButton(SDL_BUTTON_LEFT, true, 10, 10);
    frame();
    ASSERT_TRUE(look.isHeld(LookButton::Fire));

    // The view hides (a pause, an end screen): the held fire lets go and the left button is a touch again.
    look.lookAreaHidden();
    frame();
    EXPECT_FALSE(look.isHeld(LookButton::Fire));
    pushButton(SDL_BUTTON_LEFT, false, 10, 10);
    pushButton(SDL_BUTTON_LEFT, true, 20, 20);
    frame();
    EXPECT_FALSE(look.isHeld(LookButton::Fire));
    EXPECT_NE(engine.service<TouchInput>()->findTouch(0), nullptr);
    EXPECT_TRUE(input->mouseLook()) << "M's choice is kept for when the view is back";

    // The view is back: the touch is lifted and the button fires again.
    look.lookAreaShown();
    frame();
    frame();
    EXPECT_EQ(engine.service<TouchInput>()->findTouch(0), nullptr);
    pushButton(SDL_BUTTON_LEFT, false, 20, 20);
    pushButton(SDL_BUTTON_LEFT, true, 20, 20);
    frame();
    EXPECT_TRUE(look.isHeld(LookButton::Fire));
}

TEST_F(WindowInputTest, QuittingTheWindowAsksTheGameToQuit) {
    start(false);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    input->pollEvents();
    EXPECT_TRUE(engine.service<Application>()->quitRequested());
}

}  // namespace
}  // namespace aegis

namespace aegis {
namespace {

// What hands a demo over to a person: presses, not motion, releases or a key's repeats.
TEST_F(WindowInputTest, CountsAPersonsPressesOnly) {
    start(false);
    EXPECT_EQ(input->personPresses(), 0u);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 5;
    SDL_PushEvent(&motion);
    pushKey(SDLK_w, false);
    pushButton(SDL_BUTTON_LEFT, false, 10, 10);
    frame();
    EXPECT_EQ(input->personPresses(), 0u) << "motion and releases are no presses";

    pushKey(SDLK_w, true);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_w;
    repeat.key.repeat = 1;
    SDL_PushEvent(&repeat);
    frame();
    EXPECT_EQ(input->personPresses(), 1u) << "a held key's repeats count once";

    pushButton(SDL_BUTTON_RIGHT, true, 10, 10);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    SDL_PushEvent(&pad);
    frame();
    EXPECT_EQ(input->personPresses(), 3u);
}

}  // namespace
}  // namespace aegis
