// The slide-in and the fades that menus and the HUD share.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/fade_in_controller.h"
#include "game/hud/ui_element_animation_controller.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game {
namespace {

// Checks effects that start when their object is switched on: a slide that moves an element to its
// resting place, a fade up to the authored opacity and a fade from black. Elements are created
// switched off, given their settings and then activated, because activation is what puts the
// effect at its start. Frames of fixed length are then played and the position or alpha is
// compared with what the elapsed time allows. Checks made right after activation, before a frame,
// show that the first picture is already the starting one.
class ScreenEffectsTest : public testing::GameTest {
protected:
    ScreenEffectsTest() {
        Log::setEcho(false);
        canvas = &engine.world().createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    GameObject& hiddenElement(const std::string& name) {
        GameObject& o = engine.world().createObject(name, canvas);
        // Switched off before the effect component is added, so that its fields can be filled in
        // before it starts.
        o.setActive(false);
        o.addComponent<RectTransform>();
        return o;
    }
    GameObject* canvas = nullptr;
};

TEST_F(ScreenEffectsTest, TheSlideJumpsToItsStartAndGlidesToItsRestAfterItsWait) {
    struct Case {
        float wait;
        const char* curve;
    };
    for (const Case& c : {Case{0.0f, "easeOutBack"}, Case{0.5f, "easeOutQuad"}, Case{0.0f, "no such curve"}}) {
        GameObject& o = hiddenElement("Slide");
        auto& rect = *o.getComponent<RectTransform>();
        auto& slide = o.addComponent<UIElementAnimationController>();
        slide.moveToPos = {0, 0, 0};
        // speed acts as a duration in seconds: the linear case below is half way, at -360, after
        // 0.1 s.
        slide.speed = 0.2f;
        slide.startWait = c.wait;
        slide.type = c.curve;
        slide.SetStartPos({0, -720, 0});
        o.setActive(true);
        EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, -720)) << c.curve;
        play(1, 0.1f);
        if (c.wait > 0.0f)
            EXPECT_EQ(rect.anchoredPosition.y, -720.0f) << "still waiting";
        else
            EXPECT_GT(rect.anchoredPosition.y, -720.0f) << "moving at once, " << c.curve;
        // Brings the total to 0.9 s, past the longest case of 0.5 s waiting plus 0.2 s sliding.
        play(8, 0.1f);
        EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, 0)) << c.curve;
        if (std::string(c.curve) == "no such curve") {
            // Switching the object off and on again replays the slide from its start.
            o.setActive(false);
            o.setActive(true);
            play(1, 0.1f);
            EXPECT_NEAR(rect.anchoredPosition.y, -360.0f, 1.0f) << "an unknown curve is linear: half way at half time";
        }
        engine.world().destroy(o);
        play(1);
    }
}

TEST_F(ScreenEffectsTest, ASlideStoppedHalfwayLandsAtItsRest) {
    GameObject& o = hiddenElement("Slide");
    auto& slide = o.addComponent<UIElementAnimationController>();
    slide.startPos = {-1280, 0, 0};
    slide.moveToPos = {10, 20, 0};
    slide.speed = 1.0f;
    o.setActive(true);
    play(3, 0.1f);
    // Stopped after 0.3 s of a 1 s slide: disabling the component must finish the move, or the
    // element would be left stranded part-way.
    slide.setEnabled(false);
    EXPECT_EQ(o.getComponent<RectTransform>()->anchoredPosition, glm::vec2(10, 20));
    play(5, 0.1f);
    EXPECT_EQ(o.getComponent<RectTransform>()->anchoredPosition, glm::vec2(10, 20)) << "and stays there";
}

TEST_F(ScreenEffectsTest, FadeInRisesToTheAuthoredOpacity) {
    struct Case {
        float authored;
        bool image;
    };
    for (const Case& c : {Case{1.0f, true}, Case{0.45f, false}, Case{0.0f, true}}) {
        GameObject& o = hiddenElement("Fade");
        Graphic* graphic = c.image ? static_cast<Graphic*>(&o.addComponent<Image>()) : &o.addComponent<Text>();
        graphic->color.a = c.authored;
        o.addComponent<FadeInController>();
        o.setActive(true);
        EXPECT_EQ(graphic->color.a, 0.0f);
        // At 0.9 a second, the rate in the message below, an opacity of 0.45 takes about 15
        // frames. An authored opacity of 0 gives no frames, and the half-way check is skipped
        // because alpha cannot be below 0.
        const int framesToGo = static_cast<int>(c.authored / FadeInController::fadeRate * 30.0f);  // at 1/30 s
        if (framesToGo > 1) {
            play(framesToGo - 1);
            EXPECT_LT(graphic->color.a, c.authored) << c.authored;
        }
        play(3);
        EXPECT_FLOAT_EQ(graphic->color.a, c.authored) << "about " << c.authored / 0.9f << " s";
        engine.world().destroy(o);
        play(1);
    }
}

TEST_F(ScreenEffectsTest, FadeFromBlackTakesTwoSecondsAndStaysShown) {
    GameObject& o = hiddenElement("Black");
    Image& image = o.addComponent<Image>();
    image.color = {0.2f, 0.4f, 0.6f, 0.1f};
    o.addComponent<FadeOutController>();
    o.setActive(true);
    // Activation replaces the authored colour and alpha with opaque black.
    EXPECT_EQ(image.color, glm::vec4(0, 0, 0, 1));
    // 58 frames are about 1.93 s, so an even two-second fade still has about 0.03 of its alpha;
    // three more frames take it past the end.
    play(58);
    EXPECT_GT(image.color.a, 0.02f);
    play(3);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_TRUE(o.activeSelf());
}

}  // namespace
}  // namespace aegis::game
