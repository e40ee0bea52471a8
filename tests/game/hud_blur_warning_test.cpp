// The frozen frame behind a menu and the pulsing warning.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/camera_frame_readback.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/hud/cam_blur_controller.h"
#include "game/hud/warning_animation_controller.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game {
namespace {

// Each pixel takes four bytes, so a 64 by 36 frame holds 9216 bytes, the count the first test
// expects back from outputTexture.
CapturedFrame grey(int width, int height) {
    CapturedFrame frame;
    frame.width = width;
    frame.height = height;
    frame.rgba.assign(static_cast<std::size_t>(width * height * 4), 128);
    return frame;
}

// The tests stand in for the renderer: blurScreen asks for a picture, and readback().deliver hands
// one over whenever the test chooses. The quad starts hidden, so seeing it active proves that a
// capture was shown.
class FrozenFrameTest : public testing::GameTest {
protected:
    FrozenFrameTest() {
        Log::setEcho(false);
        GameObject& canvas = engine.world().createObject("HUD");
        canvas.addComponent<Canvas>();
        quad = &engine.world().createObject("BlurOverlay", &canvas);
        image = &quad->addComponent<Image>();
        quad->setActive(false);
        // The controller sits on its own active object, not on the quad, so hiding the quad does
        // not switch it off. Its two references are set before it wakes.
        blur = &addConfigured<CamBlurController>(engine.world().createObject("Eyes"), [this](CamBlurController& c) {
            c.quadObj = quad;
            c.quadMat = image;
        });
    }
    CameraFrameReadback& readback() { return cameraFrameReadback(engine); }

    GameObject* quad = nullptr;
    Image* image = nullptr;
    CamBlurController* blur = nullptr;
};

TEST_F(FrozenFrameTest, AskingTwiceBeforeAFrameCapturesOnceAndShowsTheQuad) {
    EXPECT_EQ(image->sprite, blur->outputTexture) << "the quad shows the picture from the start";
    blur->blurScreen();
    blur->blurScreen();
    EXPECT_TRUE(blur->updateTexture);
    EXPECT_FALSE(quad->activeSelf()) << "nothing before the frame is drawn";
    readback().deliver(grey(64, 36));
    // Both requests came before the first delivery, which must satisfy them together. This second
    // frame finds nothing waiting; a queued second request would raise captures() to 2.
    readback().deliver(grey(64, 36));
    EXPECT_EQ(blur->captures(), 1);
    EXPECT_FALSE(blur->updateTexture);
    EXPECT_TRUE(quad->activeSelf());
    EXPECT_EQ(blur->outputTexture->size(), glm::ivec2(64, 36));
    EXPECT_EQ(blur->outputTexture->pixels().size(), 64u * 36u * 4u);
}

TEST_F(FrozenFrameTest, EachCaptureIsSizedFromItsFrame) {
    blur->blurScreen();
    readback().deliver(grey(64, 36));
    const int firstRevision = blur->outputTexture->revision();
    blur->disableBlur();
    EXPECT_FALSE(quad->activeSelf());
    blur->blurScreen();
    // Width and height both differ from the first frame, so a size kept from the earlier capture
    // would fail the next check.
    readback().deliver(grey(80, 20));  // the window was resized in between
    EXPECT_EQ(blur->outputTexture->size(), glm::ivec2(80, 20));
    EXPECT_GT(blur->outputTexture->revision(), firstRevision) << "the renderer uploads it again";
    EXPECT_EQ(blur->captures(), 2);
}

TEST_F(FrozenFrameTest, ClosingBeforeTheFrameIsDrawnDropsTheCapture) {
    blur->blurScreen();
    blur->disableBlur();
    // disableBlur must withdraw the request itself. Otherwise the late 8 by 8 frame would bring
    // the quad back after the menu had closed.
    EXPECT_FALSE(readback().pending());
    readback().deliver(grey(8, 8));
    EXPECT_FALSE(quad->activeSelf());
    EXPECT_EQ(blur->captures(), 0);
}

class WarningTest : public testing::GameTest {
protected:
    WarningTest() {
        Log::setEcho(false);
        warning = &engine.world().createObject("Warning");
        warning->setActive(false);
        // The component is added while the object is hidden, so its count starts when a test shows
        // the warning.
        warning->addComponent<WarningAnimationController>();
    }
    GameObject* warning = nullptr;
};

TEST_F(WarningTest, PulsesEveryEightTenthsOfASecondWhileShown) {
    warning->setActive(true);
    // The frames add up across the test: 23, 25, 33 and 49 frames of 1/30 s fall on either side of
    // the pulses at 0.8 s and 1.6 s.
    play(23);  // 0.77 s
    EXPECT_EQ(warning->localScale(), glm::vec3(1.0f));
    play(2);  // 0.83 s: pulsed, springing back
    EXPECT_LT(warning->localScale().x, 1.0f);
    EXPECT_GE(warning->localScale().x, 0.6f);
    play(8);  // 1.1 s: back to full size
    EXPECT_NEAR(warning->localScale().x, 1.0f, 1e-4f);
    play(16);  // 1.63 s: the second pulse
    EXPECT_LT(warning->localScale().x, 1.0f);
}

TEST_F(WarningTest, HiddenBeforeTheFirstPulseItNeverPulses) {
    warning->setActive(true);
    play(20);  // 0.67 s
    warning->setActive(false);
    warning->setActive(true);  // shown again: the count starts over
    // Each showing lasts 20 frames, or 0.67 s. If the count survived hiding, the total of 1.33 s
    // would pass 0.8 s and change the scale.
    play(20);
    EXPECT_EQ(warning->localScale(), glm::vec3(1.0f));
    warning->setActive(false);
    // Two seconds hidden would cover two pulses, so the unchanged scale shows that the count stops
    // with the object.
    play(60);
    EXPECT_EQ(warning->localScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace aegis::game
