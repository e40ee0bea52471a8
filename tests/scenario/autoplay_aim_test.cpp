// The automatic player's aim: the error it reads off its own view, and the turn a frame may make.
#include <gtest/gtest.h>

#include "app/autoplay/aim.h"
#include "app/autoplay/sight.h"

namespace aegis::autoplay {
namespace {

ViewPose facingNorth() {
    ViewPose view;
    view.eyes = {0.0f, 1.7f, 0.0f};
    return view;  // body and eyes face -Z, right is +X
}

TEST(AutoplayAim, ErrorIsDegreesRightAndUpOfTheView) {
    struct Case {
        glm::vec3 target;
        glm::vec2 error;
    } cases[] = {
        {{0.0f, 1.7f, -10.0f}, {0.0f, 0.0f}},    // dead ahead
        {{10.0f, 1.7f, -10.0f}, {45.0f, 0.0f}},  // ahead and right
        {{-10.0f, 1.7f, 0.0f}, {-90.0f, 0.0f}},  // to the left
        {{0.0f, 1.7f, 10.0f}, {180.0f, 0.0f}},   // behind: the long way either side
        {{0.0f, 11.7f, -10.0f}, {0.0f, 45.0f}},  // up on a roof
        {{0.0f, 0.7f, -1.0f}, {0.0f, -45.0f}},   // at the feet
    };
    for (const Case& c : cases) {
        const glm::vec2 error = aimError(facingNorth(), c.target);
        EXPECT_NEAR(std::abs(error.x), std::abs(c.error.x), 0.01f) << c.target.x << "," << c.target.z;
        if (std::abs(c.error.x) < 179.0f) {
            EXPECT_NEAR(error.x, c.error.x, 0.01f);
        }
        EXPECT_NEAR(error.y, c.error.y, 0.01f);
    }
    ViewPose lookingUp = facingNorth();
    lookingUp.lookForward = glm::normalize(glm::vec3(0.0f, 1.0f, -1.0f));
    EXPECT_NEAR(aimError(lookingUp, {0.0f, 1.7f, -10.0f}).y, -45.0f, 0.01f);
}

TEST(AutoplayAim, TurnsEaseInAndNeverPassTheWristsTopSpeed) {
    const AimSettings settings;
    const float frame = 1.0f / 60.0f;
    // A small error is closed by a share each frame, never overshot.
    const glm::vec2 small = turnThisFrame({2.0f, -1.0f}, frame, settings);
    EXPECT_NEAR(small.x, 2.0f * settings.easeRate * frame, 1e-4f);
    EXPECT_NEAR(small.y, -1.0f * settings.easeRate * frame, 1e-4f);
    // A big one turns at the cap, in the error's direction.
    const glm::vec2 big = turnThisFrame({180.0f, 0.0f}, frame, settings);
    EXPECT_NEAR(glm::length(big), settings.maxTurnDegreesPerSecond * frame, 1e-3f);
    EXPECT_GT(big.x, 0.0f);
    // A paused game (no frame time) turns nothing; a long frame closes at most the error.
    EXPECT_EQ(turnThisFrame({30.0f, 10.0f}, 0.0f, settings), glm::vec2(0.0f));
    EXPECT_LE(glm::length(turnThisFrame({1.0f, 0.0f}, 1.0f, settings)), 1.0f + 1e-5f);
    // Following a target from behind takes about a second, not one frame.
    glm::vec2 left{180.0f, 0.0f};
    int frames = 0;
    while (glm::length(left) > 0.5f && frames < 1000) left -= turnThisFrame(left, frame, settings), ++frames;
    EXPECT_GT(frames, 45);
    EXPECT_LT(frames, 120);
}

TEST(AutoplayAim, PixelsAndTheShotWindow) {
    EXPECT_EQ(pixelsFor({7.0f, -3.5f}, 0.07f), glm::vec2(100.0f, -50.0f));
    EXPECT_EQ(pixelsFor({7.0f, 1.0f}, 0.0f), glm::vec2(0.0f));  // no sensitivity: no wild turn
    // A chest 0.18 m across: a degree off is a hit at 5 m and a miss at 20 m.
    EXPECT_TRUE(onTarget({1.0f, 0.0f}, 5.0f, 0.18f));
    EXPECT_FALSE(onTarget({1.0f, 0.0f}, 20.0f, 0.18f));
    EXPECT_FALSE(onTarget({0.0f, 3.0f}, 5.0f, 0.18f));
}

TEST(AutoplayAim, HudFiguresAreReadLikeAPersonReadsThem) {
    EXPECT_EQ(leadingNumber("12/90"), 12);
    EXPECT_EQ(numberAfterSlash("12/90"), 90);
    EXPECT_EQ(leadingNumber("0"), 0);
    EXPECT_EQ(leadingNumber(""), std::nullopt);
    EXPECT_EQ(leadingNumber("HP"), std::nullopt);
    EXPECT_EQ(numberAfterSlash("12"), std::nullopt);
}

}  // namespace
}  // namespace aegis::autoplay
