// The named easing curves: every name the game writes finds a curve, each curve starts and ends
// where a tween needs it, and the shapes that matter to the HUD (the out-back pop-in) hold.
#include "engine/tween/easing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace aegis {
namespace {

// Looks curves up by name through findEasing and samples them at chosen progress values, so the
// lookup and the shapes are checked together. everyCurve supplies the names and end values for the
// sweep that looks for wrong ends and jumps. The other tests take single curves or whole families
// and check how the forms relate, how far a curve swings and which spellings are accepted.
struct CurveEnds {
    std::string name;
    float atEnd;  // the curve's value at progress 1
};

// Every family in its three forms, plus the curves of their own.
std::vector<CurveEnds> everyCurve() {
    // Shake and punch come back to 0, so a tween using them finishes at its start value instead of
    // its target.
    std::vector<CurveEnds> curves{{"linear", 1.0f}, {"easeSpring", 1.0f}, {"easeShake", 0.0f}, {"easePunch", 0.0f}};
    for (const char* family : {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ", "Bounce", "Back", "Elastic"})
        for (const char* form : {"easeIn", "easeOut", "easeInOut"})
            curves.push_back({std::string(form) + family, 1.0f});
    return curves;
}

TEST(EasingTest, EveryCurveRunsWithoutJumpsFromZeroToOneOrBackToTheStart) {
    constexpr int steps = 10000;
    for (const auto& [name, atEnd] : everyCurve()) {
        const auto curve = findEasing(name);
        // A failed lookup leaves the test here, since the next lines dereference the result.
        ASSERT_TRUE(curve) << name;
        EXPECT_NEAR((*curve)(0.0f), 0.0f, 1e-5f) << name;
        EXPECT_NEAR((*curve)(1.0f), atEnd, 1e-5f) << name;
        float largestStep = 0.0f;
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps, before = static_cast<float>(i - 1) / steps;
            largestStep = std::max(largestStep, std::abs((*curve)(t) - (*curve)(before)));
        }
        // Linear moves 0.0001 a step, while a quarter circle moves about sqrt(2 * 0.0001) = 0.014
        // in its upright one. The bound leaves room for that but catches a larger break between
        // two pieces of a curve.
        EXPECT_LT(largestStep, 0.025f) << name;  // circ is the steepest: upright at one end
    }
}

TEST(EasingTest, InOutFormsPassTheMiddleAtHalfTimeAndOutFormsMirrorTheirIn) {
    for (const char* family :
         {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ", "Bounce", "Back", "Elastic"}) {
        const auto in = *findEasing(std::string("easeIn") + family);
        const auto out = *findEasing(std::string("easeOut") + family);
        const auto inOut = *findEasing(std::string("easeInOut") + family);
        EXPECT_NEAR(inOut(0.5f), 0.5f, 1e-5f) << family;
        for (float t : {0.1f, 0.3f, 0.7f}) EXPECT_NEAR(out(t), 1.0f - in(1.0f - t), 1e-5f) << family << " at " << t;
        // The mirror check alone would also pass if both names gave the linear curve: at 0.3 each
        // would be 0.3, and 1 - 0.7 is 0.3 as well.
        EXPECT_NE(in(0.3f), out(0.3f)) << family;
    }
}

TEST(EasingTest, OutBackOvershootsTheTargetBeforeSettling) {
    const auto outBack = *findEasing("easeOutBack");
    float highest = 0.0f, highestAt = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        if (outBack(t) > highest) {
            highest = outBack(t);
            highestAt = t;
        }
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_GT(highestAt, 0.3f);
    EXPECT_LT(highestAt, 0.9f);
    EXPECT_NEAR(outBack(1.0f), 1.0f, 1e-5f);
}

TEST(EasingTest, ShakeAndPunchSwingAwayFromTheStartOnTheWay) {
    const auto shake = *findEasing("easeShake");
    const auto punch = *findEasing("easePunch");
    float shakeLow = 0.0f, shakeHigh = 0.0f, punchHigh = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        shakeLow = std::min(shakeLow, shake(t));
        shakeHigh = std::max(shakeHigh, shake(t));
        punchHigh = std::max(punchHigh, punch(t));
    }
    EXPECT_LT(shakeLow, -0.5f);  // to both sides of the start
    EXPECT_GT(shakeHigh, 0.5f);
    EXPECT_GT(punchHigh, 0.5f);  // toward the target
}

TEST(EasingTest, NamesMatchWhateverTheirCaseAndSeparators) {
    const auto outBack = findEasing("easeOutBack");
    ASSERT_TRUE(outBack);
    for (const char* written : {"ease-out-back", "EaseOutBack", "outBack", "ease_out_back"})
        EXPECT_EQ(findEasing(written), outBack) << written;
    EXPECT_EQ(findEasing("spring"), findEasing("easeSpring"));
    EXPECT_NE(findEasing("easeInOutBack"), findEasing("easeInBack"));
    // In turn: nothing, an unknown family, a family without its form, a form given twice, and a
    // known name with letters after it, so matching only the beginning is not enough.
    for (const char* unknown : {"", "easeOutWobble", "easeBack", "inoutout", "linearly"})
        EXPECT_FALSE(findEasing(unknown)) << unknown;
}

}  // namespace
}  // namespace aegis
