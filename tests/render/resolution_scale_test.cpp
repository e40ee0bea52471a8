#include "engine/render/resolution_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace aegis {
namespace {

// A frame that costs `fixedMs` whatever the resolution plus `pixelMs` at full resolution, shrinking
// with the pixels drawn: what a software rasteriser does.
struct FrameCost {
    double fixedMs;
    double pixelMs;
    double at(float scale) const { return (fixedMs + pixelMs * scale * scale) / 1000.0; }
};

// Plays `frames` frames, each taking what the cost says at the scale the previous ones left.
void play(ResolutionScale& resolution, const FrameCost& cost, int frames) {
    for (int i = 0; i < frames; ++i) resolution.frameTook(cost.at(resolution.scale()));
}

TEST(ResolutionScale, AFixedScaleHoldsWhateverTheFramesCostAndIsKeptInRange) {
    ResolutionScale resolution;
    resolution.setFixed(0.7f);
    play(resolution, {40, 60}, 400);
    EXPECT_FALSE(resolution.automatic());
    EXPECT_FLOAT_EQ(resolution.scale(), 0.7f);
    const struct {
        float asked, drawn;
    } cases[] = {{0.2f, ResolutionScale::Smallest},
                 {-1.0f, ResolutionScale::Smallest},
                 {3.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        resolution.setFixed(c.asked);
        EXPECT_FLOAT_EQ(resolution.scale(), c.drawn) << "asked " << c.asked;
    }
}

TEST(ResolutionScale, LongFramesLowerTheScaleUntilTheyFitAndItThenStaysPut) {
    ResolutionScale resolution;
    ASSERT_TRUE(resolution.automatic());
    const FrameCost heavy{4, 26};  // 30 ms at full resolution
    play(resolution, heavy, ResolutionScale::FramesPerDecision);
    EXPECT_LT(resolution.scale(), 1.0f);
    EXPECT_GE(resolution.scale(), 0.85f) << "one slow stretch lowers the scale by a few steps, not at once";
    play(resolution, heavy, 600);
    const float settled = resolution.scale();
    EXPECT_LT(heavy.at(settled), ResolutionScale::FrameBudgetSeconds * 1.1);
    for (int i = 0; i < 2000; ++i) {
        resolution.frameTook(heavy.at(resolution.scale()));
        ASSERT_FLOAT_EQ(resolution.scale(), settled) << "frame " << i << ": the scale hunts";
    }
    // The scene gets lighter: the scale climbs back to full.
    play(resolution, {2, 8}, 2000);
    EXPECT_FLOAT_EQ(resolution.scale(), 1.0f);
}

TEST(ResolutionScale, AnOddLongFrameSuchAsASceneLoadChangesNothing) {
    ResolutionScale resolution;
    for (int window = 0; window < 10; ++window) {
        resolution.frameTook(2.5);  // the loading frame
        play(resolution, {2, 8}, ResolutionScale::FramesPerDecision - 1);
    }
    EXPECT_FLOAT_EQ(resolution.scale(), 1.0f);
}

TEST(ResolutionScale, NoCostDrivesItBelowTheSmallestAndBadTimesAreIgnored) {
    ResolutionScale resolution;
    play(resolution, {50, 200}, 2000);
    EXPECT_FLOAT_EQ(resolution.scale(), ResolutionScale::Smallest);
    resolution.setAutomatic();
    play(resolution, {2, 8}, 2000);
    ASSERT_FLOAT_EQ(resolution.scale(), 1.0f);
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0})
        for (int i = 0; i < 3 * ResolutionScale::FramesPerDecision; ++i) resolution.frameTook(bad);
    EXPECT_FLOAT_EQ(resolution.scale(), 1.0f);
}

}  // namespace
}  // namespace aegis
