// The HUD's two self-running effects: the flash-bang white-out and the floating head-shot text.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/flash_effect_controller.h"
#include "game/hud/hud_text_effect_controller.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game {
namespace {

class HudEffectsTest : public testing::GameTest {
protected:
    HudEffectsTest() {
        Log::setEcho(false);
        canvas = &engine.world().createObject("HUD");
        canvas->addComponent<Canvas>();
    }
    GameObject* canvas = nullptr;
};

// The controller sits on the image but hides the parent overlay, so showing the overlay again is
// all that starts the next flash.
TEST_F(HudEffectsTest, TheWhiteOutHoldsThenFadesAndHidesItsOverlay) {
    GameObject& overlay = engine.world().createObject("FlashOverlay", canvas);
    GameObject& flash = engine.world().createObject("FlashImage", &overlay);
    Image& image = flash.addComponent<Image>();
    // The image starts fully transparent, so the white seen after one frame is the controller's
    // doing.
    image.color = {1.0f, 1.0f, 1.0f, 0.0f};
    flash.addComponent<FlashEffectController>();
    overlay.setActive(false);

    // The second round starts from the alpha of 0 the first one ended on, which proves that each
    // showing resets it.
    for (int round = 0; round < 2; ++round) {
        overlay.setActive(true);
        play(1);
        EXPECT_EQ(image.color.a, 1.0f) << "white from the first frame, round " << round;
        // Frames add up within a round: 19, 31 and 40 frames give 0.63, 1.03 and 1.33 s.
        play(18);  // 0.63 s
        EXPECT_EQ(image.color.a, 1.0f) << "held white";
        play(12);  // 1.03 s
        EXPECT_GT(image.color.a, 0.0f);
        EXPECT_LT(image.color.a, 1.0f) << "fading";
        EXPECT_TRUE(overlay.activeSelf());
        play(9);  // 1.33 s
        EXPECT_EQ(image.color.a, 0.0f);
        EXPECT_FALSE(overlay.activeSelf()) << "the overlay hides itself, ready for the next flash";
    }
}

TEST_F(HudEffectsTest, TheHeadShotTextFloatsUpFadesAndHides) {
    GameObject& effect = engine.world().createObject("HeadShotEffect", canvas);
    // Hidden before its components are added, so the sound and the float start when the test shows
    // it.
    effect.setActive(false);
    auto& rect = effect.addComponent<RectTransform>();
    Text& text = effect.addComponent<Text>();
    text.color = {1.0f, 0.2f, 0.1f, 0.5f};
    AudioSource& sound = effect.addComponent<AudioSource>();
    sound.clip = std::make_shared<AudioClip>("head_shot", 0.3);
    effect.addComponent<HUDTextEffectController>();

    effect.setActive(true);
    // No frame has been played yet: the sound, the opacity and the start position are all set by
    // showing the object.
    EXPECT_EQ(sound.playCount(), 1);
    EXPECT_FLOAT_EQ(text.color.a, 1.0f) << "an authored opacity of 0.5 still starts fully visible";
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 50.0f);
    play(12);  // 0.4 s
    EXPECT_GT(rect.anchoredPosition.y, 50.0f);
    EXPECT_LT(text.color.a, 1.0f);
    EXPECT_TRUE(effect.activeSelf());
    play(30);  // 1.4 s
    // At 1.3 per second the fade needs about 0.77 s. By 1.4 s it would be well below zero, so the
    // exact 0 shows that it stops there.
    EXPECT_EQ(text.color.a, 0.0f);
    play(30);
    EXPECT_FALSE(effect.activeSelf()) << "it hides itself once it has floated up";

    effect.setActive(true);
    EXPECT_EQ(sound.playCount(), 2) << "the next head shot starts it again";
    EXPECT_LT(rect.anchoredPosition.y, 60.0f) << "back at the start, one step up";
    // One step of 1/30 s has already been taken, although no frame was played since the showing: 1
    // - 1.3 / 30 is about 0.957.
    EXPECT_FLOAT_EQ(text.color.a, 1.0f - 1.3f / 30.0f);
}

}  // namespace
}  // namespace aegis::game
