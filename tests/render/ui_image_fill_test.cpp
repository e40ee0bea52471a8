// What part of a filled image shows: bars from the left or the bottom, rings clockwise from twelve
// o'clock, the picture cut along with the rectangle.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/render/ui/image_fill.h"

namespace aegis {
namespace {

const UiRect bar{{100, 20}, {300, 60}};
const UvRect wholePicture{};

float triangleArea(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 u = b - a, v = c - a;
    return std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
}

float areaOf(const std::vector<FillPiece>& pieces) {
    float area = 0.0f;
    for (const FillPiece& p : pieces)
        area += triangleArea(p.corners[0], p.corners[1], p.corners[2]) +
                triangleArea(p.corners[0], p.corners[2], p.corners[3]);
    return area;
}

// Every corner takes the texture coordinate of its place in the rectangle: the picture is cut, not squeezed.
void expectPictureCut(const std::vector<FillPiece>& pieces, const UiRect& rect) {
    for (const FillPiece& p : pieces)
        for (std::size_t i = 0; i < 4; ++i) {
            const glm::vec2 at = (p.corners[i] - rect.min) / rect.size();
            EXPECT_NEAR(p.uvs[i].x, at.x, 1e-5f);
            EXPECT_NEAR(p.uvs[i].y, 1.0f - at.y, 1e-5f) << "v runs down the picture";
        }
}

TEST(UiImageFill, BarsGrowFromTheLeftOrTheBottom) {
    const auto horizontal = fillPieces(bar, wholePicture, FillMethod::Horizontal, 0.25f);
    ASSERT_EQ(horizontal.size(), 1u);
    EXPECT_EQ(horizontal[0].corners[0], bar.min);
    EXPECT_EQ(horizontal[0].corners[2], glm::vec2(150, 60));
    expectPictureCut(horizontal, bar);

    const auto vertical = fillPieces(bar, wholePicture, FillMethod::Vertical, 0.25f);
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_EQ(vertical[0].corners[0], bar.min);
    EXPECT_EQ(vertical[0].corners[2], glm::vec2(300, 30));
    expectPictureCut(vertical, bar);

    // Part of an atlas picture: the cut stays inside it.
    const UvRect part{{0.5f, 0.25f}, {0.75f, 0.5f}};
    const auto inPart = fillPieces(bar, part, FillMethod::Horizontal, 0.5f);
    EXPECT_NEAR(inPart[0].uvs[2].x, 0.625f, 1e-6f);
    EXPECT_NEAR(inPart[0].uvs[2].y, 0.25f, 1e-6f);

    for (const FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        EXPECT_TRUE(fillPieces(bar, wholePicture, method, 0.0f).empty());
        EXPECT_TRUE(fillPieces(bar, wholePicture, method, std::nanf("")).empty());
        EXPECT_NEAR(areaOf(fillPieces(bar, wholePicture, method, 1.5f)), 200.0f * 40.0f, 1e-2f);
    }
}

TEST(UiImageFill, RingsSweepClockwiseFromTwelveOClock) {
    const UiRect ring{{0, 0}, {80, 80}};
    // At every eighth of a turn the swept part of the square is that share of it.
    for (int eighths = 1; eighths <= 8; ++eighths) {
        const auto pieces = fillPieces(ring, wholePicture, FillMethod::Radial360, static_cast<float>(eighths) / 8.0f);
        EXPECT_NEAR(areaOf(pieces), 6400.0f * static_cast<float>(eighths) / 8.0f, 1e-2f) << eighths << " eighths";
        expectPictureCut(pieces, ring);
    }

    // A first eighth is the triangle from the centre up to twelve o'clock and across to the top-right corner.
    const auto first = fillPieces(ring, wholePicture, FillMethod::Radial360, 0.125f);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].corners[0], glm::vec2(40, 40));
    EXPECT_EQ(first[0].corners[1], glm::vec2(40, 80));
    EXPECT_NEAR(first[0].corners[3].x, 80.0f, 1e-4f);
    EXPECT_NEAR(first[0].corners[3].y, 80.0f, 1e-4f);

    // Between, the fill's edge points along its angle: 0.3 of a turn is 108 degrees clockwise from up.
    const auto partial = fillPieces(ring, wholePicture, FillMethod::Radial360, 0.3f);
    ASSERT_EQ(partial.size(), 2u);
    const glm::vec2 edge = partial.back().corners[3] - glm::vec2(40, 40);
    EXPECT_NEAR(std::atan2(edge.x, edge.y), 0.3f * 2.0f * std::numbers::pi_v<float>, 1e-4f);
    EXPECT_NEAR(edge.x, 40.0f, 1e-4f) << "it leaves the square on the right side";
}

}  // namespace
}  // namespace aegis
