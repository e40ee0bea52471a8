// Softening a captured frame, and the pixels a sprite painted in code carries.
#include <gtest/gtest.h>

#include "engine/render/frame_blur.h"
#include "engine/ui/sprite.h"

namespace aegis {
namespace {

// Black everywhere, alpha included, but for one opaque white pixel. An odd size puts it exactly in
// the middle: for 21 it is pixel 10 * 21 + 10 = 220, at byte 880.
CapturedFrame blackWithWhiteDot(int size) {
    CapturedFrame frame;
    frame.width = frame.height = size;
    frame.rgba.assign(static_cast<std::size_t>(size * size * 4), 0);
    const std::size_t centre = (static_cast<std::size_t>(size / 2) * static_cast<std::size_t>(size) + size / 2) * 4;
    for (int c = 0; c < 4; ++c) frame.rgba[centre + static_cast<std::size_t>(c)] = 255;
    return frame;
}

TEST(FrameBlur, SpreadsADotOverItsNeighboursAndKeepsTheSize) {
    const CapturedFrame sharp = blackWithWhiteDot(21);
    const CapturedFrame soft = blurredFrame(sharp, 2);
    ASSERT_EQ(soft.width, 21);
    ASSERT_EQ(soft.height, 21);
    ASSERT_EQ(soft.rgba.size(), sharp.rgba.size());
    EXPECT_LT(soft.pixel(10, 10).r, 255) << "the dot is softened";
    EXPECT_GT(soft.pixel(10, 10).r, 0);
    // Two pixels from the dot, as far as the radius of 2 passed in; the corner checked next is ten
    // away on both axes.
    EXPECT_GT(soft.pixel(12, 10).r, 0) << "its neighbours light up";
    EXPECT_EQ(soft.pixel(0, 0).r, 0) << "far corners stay dark";
    EXPECT_EQ(soft.pixel(10, 10).r, soft.pixel(10, 10).g);
}

TEST(FrameBlur, AnEvenPictureAndBadInputStayAsTheyAre) {
    CapturedFrame even;
    even.width = 7;
    even.height = 5;
    even.rgba.assign(7 * 5 * 4, 90);
    // An even picture must stay even right up to its borders, so nothing dark may be mixed in from
    // beyond the edge.
    EXPECT_EQ(blurredFrame(even, 3).rgba, even.rgba);
    EXPECT_EQ(blurredFrame(even, 0).rgba, even.rgba);
    CapturedFrame broken = even;
    // 10 bytes where 7 * 5 * 4 = 140 are needed: the frame comes back as it was, since blurring it
    // would read past the end.
    broken.rgba.resize(10);
    EXPECT_EQ(blurredFrame(broken, 3).rgba.size(), 10u);
}

TEST(SpritePixels, AreKeptOnlyWhenTheyFillTheSizeAndRaiseTheRevision) {
    Sprite sprite("frozen frame", {4, 4});
    EXPECT_FALSE(sprite.hasPixels());
    // 5 bytes cannot fill 2 x 3 pixels, which take 24. The call is refused as a whole, so size and
    // revision keep their old values too.
    sprite.setPixels({2, 3}, std::vector<std::uint8_t>(5, 0));
    EXPECT_FALSE(sprite.hasPixels());
    EXPECT_EQ(sprite.size(), glm::ivec2(4, 4));
    EXPECT_EQ(sprite.revision(), 0);
    sprite.setPixels({2, 3}, std::vector<std::uint8_t>(2 * 3 * 4, 7));
    EXPECT_TRUE(sprite.hasPixels());
    EXPECT_EQ(sprite.size(), glm::ivec2(2, 3));
    // Only the accepted call counts, so a changed revision means there are new pixels.
    EXPECT_EQ(sprite.revision(), 1);
}

}  // namespace
}  // namespace aegis
