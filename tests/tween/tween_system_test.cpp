// Tweens as the HUD uses them: pop-ins and slides that run in game time, replace one another, end
// once, and go quietly when their element goes.
#include "engine/tween/tweens.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace aegis {
namespace {

// Runs a whole engine frame by frame and checks what tweens do to elements below a canvas. A test
// starts tweens with tweenScale or tweenMove, lets game time pass through run, then reads the
// scale or anchored position back and counts completions. Each frame lasts 0.05 seconds, so 20
// frames make one second and the expected values follow from start, target and curve. Warnings are
// read from the shared log, which the fixture empties first.
constexpr float frameSeconds = 0.05f;

class TweenTest : public ::testing::Test {
protected:
    // The log is static and outlives a fixture, so lines left by an earlier test would upset
    // countLines and the check for an empty log.
    TweenTest() : tweens(installTweens(engine)) {
        Log::setEcho(false);
        Log::clear();
        GameObject& canvas = engine.world().createObject("Canvas");
        canvas.addComponent<Canvas>();
        panel = &engine.world().createObject("Panel", &canvas);
        rect = &panel->addComponent<RectTransform>();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(frameSeconds);
    }
    static int countLines(const std::string& text) {
        int n = 0;
        for (const auto& line : Log::lines()) n += line.find(text) != std::string::npos;
        return n;
    }

    // Must stay declared before tweens: members are built in declaration order, and installTweens
    // needs a finished engine.
    Engine engine;
    TweenSystem& tweens;
    GameObject* panel = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(TweenTest, AScaleTweenFollowsItsCurveAndCompletesOnceAtTheTarget) {
    panel->setLocalScale(glm::vec3(0.0f));
    int completions = 0;
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, so x goes from 0 to 0.75 and y, heading for
    // 2, to 1.5.
    tweenScale(*panel, glm::vec3(1.0f, 2.0f, 1.0f), 1.0f, "easeOutQuad", [&] { ++completions; });
    run(10);  // half way: out-quad has covered three quarters
    EXPECT_NEAR(panel->localScale().x, 0.75f, 1e-4f);
    EXPECT_NEAR(panel->localScale().y, 1.5f, 1e-4f);
    EXPECT_EQ(completions, 0);
    run(10);
    // Compared exactly: the last frame has to land on the target itself, not a rounding error
    // beside it.
    EXPECT_EQ(panel->localScale(), glm::vec3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(completions, 1);
    run(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, AMoveTweenSlidesTheAnchoredPositionAndLeavesTheScaleAlone) {
    rect->anchoredPosition = {-200.0f, 0.0f};
    tweenMove(*panel, {0.0f, 100.0f}, 0.5f, "linear");
    run(5);
    EXPECT_NEAR(rect->anchoredPosition.x, -100.0f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.y, 50.0f, 1e-3f);
    run(5);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f, 100.0f));
    EXPECT_EQ(panel->localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, ASecondTweenOfTheSameKindReplacesTheFirstWithoutItsCompletion) {
    std::vector<std::string> completed;
    panel->setLocalScale(glm::vec3(0.0f));
    tweenScale(*panel, glm::vec3(1.0f), 1.0f, "linear", [&] { completed.push_back("first scale"); });
    tweenMove(*panel, {40.0f, 0.0f}, 1.0f, "linear", [&] { completed.push_back("move"); });
    run(4);
    // Four frames brought the first tween to 0.2. This one starts there, so half way to 3 is 0.2 +
    // 2.8 * 0.5 = 1.6.
    tweenScale(*panel, glm::vec3(3.0f), 0.5f, "linear", [&] { completed.push_back("second scale"); });
    EXPECT_EQ(tweens.runningCount(), 2u);
    run(5);  // half way from where the first had got to, 0.2
    EXPECT_NEAR(panel->localScale().x, 1.6f, 1e-4f);
    run(20);
    EXPECT_EQ(panel->localScale(), glm::vec3(3.0f));
    // The second scale ends at frame 14 and the move at frame 20, which gives this order. The
    // replaced tween stays absent although its own end has passed too.
    EXPECT_EQ(completed, (std::vector<std::string>{"second scale", "move"}));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(40.0f, 0.0f));
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
    GameObject& banner = engine.world().createObject("Banner", panel);
    banner.addComponent<RectTransform>();
    tweenScale(*panel, glm::vec3(2.0f), 1.0f, "linear");
    // The empty braces stand for no completion, to reach the options after it.
    tweenScale(banner, glm::vec3(2.0f), 1.0f, "linear", {}, {.time = TweenTime::Unscaled});
    run(5);
    engine.clock().setTimeScale(0.0f);
    run(10);
    // The panel has had 5 frames of game time, 0.25 of its way; the banner counted the 10 frozen
    // frames as well, 0.75 of its way.
    EXPECT_NEAR(panel->localScale().x, 1.25f, 1e-4f);
    EXPECT_NEAR(banner.localScale().x, 1.75f, 1e-4f);
    engine.clock().setTimeScale(1.0f);
    run(15);
    EXPECT_EQ(panel->localScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, AnUnknownCurveIsLinearAndSaidOnce) {
    tweenScale(*panel, glm::vec3(2.0f), 1.0f, "easeOutWobble");
    run(10);
    EXPECT_NEAR(panel->localScale().x, 1.5f, 1e-4f);
    tweenScale(*panel, glm::vec3(1.0f), 1.0f, "easeOutWobble");
    // Both tweens name the unknown curve, yet the log holds a single line about it.
    EXPECT_EQ(countLines("easeOutWobble"), 1);
}

TEST_F(TweenTest, ShakeEndsWhereItBegan) {
    rect->anchoredPosition = {10.0f, 10.0f};
    // The shake curve ends at 0, so x finishes at 10 + 20 * 0 = 10 and the target only sets how
    // far it swings.
    tweenMove(*panel, {30.0f, 10.0f}, 1.0f, "easeShake");
    run(3);
    EXPECT_NE(rect->anchoredPosition, glm::vec2(10.0f, 10.0f));
    run(17);
    EXPECT_NEAR(rect->anchoredPosition.x, 10.0f, 1e-4f);
}

TEST_F(TweenTest, ATweenOfNoDurationLandsAtTheNextFrameEvenWhilePaused) {
    int completions = 0;
    engine.clock().setTimeScale(0.0f);
    tweenScale(*panel, glm::vec3(2.5f), 0.0f, "linear", [&] { ++completions; });
    // Starting the tween changes nothing yet; the value and the completion both wait for the
    // frame.
    EXPECT_EQ(panel->localScale(), glm::vec3(1.0f));
    run(1);
    EXPECT_EQ(panel->localScale(), glm::vec3(2.5f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CancelledTweensStopWhereTheyAreWithoutCompleting) {
    int completions = 0;
    const TweenId id = tweenScale(*panel, glm::vec3(2.0f), 1.0f, "linear", [&] { ++completions; });
    tweenMove(*panel, {100.0f, 0.0f}, 1.0f, "linear", [&] { ++completions; });
    run(10);
    EXPECT_TRUE(tweens.cancel(id));
    EXPECT_FALSE(tweens.cancel(id));
    // Cancelling by id ended the scale tween alone; cancelTweens then ends what is left on the
    // panel.
    EXPECT_TRUE(tweens.isTweening(*panel, TweenKind::Move));
    cancelTweens(*panel);
    run(20);
    EXPECT_NEAR(panel->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TweensOfADestroyedElementOrRectEndQuietly) {
    GameObject& other = engine.world().createObject("Other", panel->parent());
    other.addComponent<RectTransform>();
    int completions = 0;
    tweenScale(*panel, glm::vec3(2.0f), 0.5f, "easeOutBack", [&] { ++completions; });
    tweenMove(other, {50.0f, 0.0f}, 0.5f, "linear", [&] { ++completions; });
    run(2);
    engine.world().destroy(*panel);
    // Here only the component goes and its object stays, so a move has to notice a lost rectangle
    // as well as a lost element.
    engine.world().destroy(*other.getComponent<RectTransform>());
    run(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.runningCount(), 0u);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(TweenTest, ACompletionMayChainTheNextTweenOnTheSameElement) {
    panel->setLocalScale(glm::vec3(0.6f));
    tweenScale(*panel, glm::vec3(1.2f), 0.1f, "linear",
               [this] { tweenScale(*panel, glm::vec3(1.0f), 0.1f, "linear"); });
    run(2);
    // The chained tween starts inside the completion and has not moved the scale by the end of
    // that frame. It must also survive the removal of the tween that started it.
    EXPECT_EQ(panel->localScale(), glm::vec3(1.2f));
    EXPECT_TRUE(tweens.isTweening(*panel, TweenKind::Scale));
    run(2);
    EXPECT_EQ(panel->localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, NothingMovesWithoutARectTransformOrAWorld) {
    GameObject& plain = engine.world().createObject("Plain");
    EXPECT_EQ(tweenMove(plain, {1.0f, 1.0f}, 1.0f, "linear"), 0u);
    // Built directly and not by a world, so it belongs to none; the returned id 0 means no tween
    // was started.
    GameObject detached("Detached");
    EXPECT_EQ(tweenScale(detached, glm::vec3(2.0f), 1.0f, "linear"), 0u);
    EXPECT_EQ(tweens.runningCount(), 0u);
    EXPECT_EQ(countLines("Cannot move 'Plain'"), 1);
    EXPECT_EQ(countLines("Cannot tween 'Detached'"), 1);
}

}  // namespace
}  // namespace aegis
