/*
 * Checks the random generator for replay from a seed, for its bounds, and for an even spread of
 * its draws. Replay depends on the order of calls, since a draw advances the state, so compared
 * generators make the same kinds of draws in step. The statistical checks use fixed seeds, which
 * makes their outcome repeatable. The static shortcuts share one global generator, and their test
 * seeds it first.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace aegis {
namespace {

// Whole-number literals must reach the exclusive int draw, fractional ones the inclusive float draw.
static_assert(std::is_same_v<decltype(Random::Range(3, 5)), int>);
static_assert(std::is_same_v<decltype(Random::Range(3.0f, 5.0f)), float>);

TEST(Random, SameSeedReplaysTheSameSequence) {
    Random a(1234);
    Random b(1234);
    Random other(1235);
    int differences = 0;
    for (int i = 0; i < 200; ++i) {
        const int drawn = a.range(0, 1000);
        EXPECT_EQ(drawn, b.range(0, 1000)) << "draw " << i;
        if (drawn != other.range(0, 1000)) ++differences;
        EXPECT_EQ(a.range(-5.0f, 5.0f), b.range(-5.0f, 5.0f)) << "draw " << i;
        EXPECT_EQ(a.onUnitSphere(), b.onUnitSphere()) << "draw " << i;
    }
    // Unrelated sequences of 1000 values would agree about once in 1000 draws, so nearly all 200
    // should differ; 150 is a loose floor that still catches neighbouring seeds giving related
    // sequences.
    EXPECT_GT(differences, 150);

    // Reseeding restarts the sequence.
    Random c(99);
    const float first = c.value();
    const int second = c.range(0, 1 << 20);
    // An extra draw moves the generator on, so the comparison below succeeds just when seed()
    // really rewinds it.
    c.value();
    c.seed(99);
    EXPECT_EQ(c.value(), first);
    EXPECT_EQ(c.range(0, 1 << 20), second);
}

TEST(Random, SeedGivesTheSameDrawsOnEveryMachine) {
    // Derived only from the standard engine's fixed output, so saved seeds replay everywhere.
    Random r(1);
    // The first entry agrees with the raw output used below: 1791095845 / 4294967295 is about
    // 0.417, which scaled to 100 and rounded down gives 41.
    const std::vector<int> expected = {41, 99, 72, 93, 0, 12};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(r.range(0, 100), expected[i]) << "draw " << i;

    Random f(1);
    // Dividing by the largest 32-bit value maps the highest output to exactly 1, which is why the
    // upper bound of value() is inclusive.
    EXPECT_NEAR(f.value(), 1791095845.0 / 4294967295.0, 1e-7);
}

TEST(Random, IntDrawsExcludeTheUpperBoundAndCoverTheRange) {
    struct Case {
        int min, max;
    };
    // The rows at INT_MIN and INT_MAX would expose arithmetic that steps past the ends of int, and
    // {0, 1} has a single possible result.
    const std::vector<Case> cases = {
        {0, 2}, {0, 1}, {-3, 4}, {10, 17}, {-100, -90}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 5}};
    Random r(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // The widest row has 10 values, so 5000 draws miss one with negligible probability. {-3,
        // 4} must yield exactly 7 distinct values, -3 to 3.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }

    // The widest span must neither overflow nor collapse onto one half.
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // This span is 4294967295, more than an int can hold, so max - min computed in int would
        // overflow.
        const int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, IntDrawsAreUnbiased) {
    // Each value gets its share: loot tables rely on the odds they were tuned with.
    Random r(42);
    std::vector<int> counts(3, 0);
    const int samples = 60000;
    for (int i = 0; i < samples; ++i) ++counts[static_cast<std::size_t>(r.range(0, 3))];
    // The expected share is 20000 with 1000 either way. Chance alone deviates by about 115, so a
    // failure points to real bias.
    for (const int count : counts) EXPECT_NEAR(count, samples / 3, samples / 60);
}

TEST(Random, FloatDrawsStayWithinInclusiveBounds) {
    struct Case {
        float min, max;
    };
    // The last row is reversed on purpose: float draws accept either order and stay between the
    // two, while the int draws below return their first argument.
    const std::vector<Case> cases = {{0.0f, 1.0f}, {-5.0f, 5.0f}, {2.5f, 2.75f}, {-1e6f, 1e6f}, {5.0f, 2.0f}};
    Random r(3);
    for (const Case& c : cases) {
        const float lo = std::min(c.min, c.max);
        const float hi = std::max(c.min, c.max);
        float lowest = hi;
        float highest = lo;
        for (int i = 0; i < 5000; ++i) {
            const float v = r.range(c.min, c.max);
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // Draws spread over the whole interval rather than clumping at one end.
        EXPECT_LT(lowest, lo + (hi - lo) * 0.01f) << c.min << ".." << c.max;
        EXPECT_GT(highest, hi - (hi - lo) * 0.01f) << c.min << ".." << c.max;
    }
    for (int i = 0; i < 1000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, EmptyOrReversedBounds) {
    Random r(5);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(7, 3), 7);
    EXPECT_EQ(r.range(-1, -2), -1);
    EXPECT_EQ(r.range(4.0f, 4.0f), 4.0f);
}

TEST(Random, SphereAndCircleDraws) {
    Random r(11);
    glm::vec3 insideSum(0.0f);
    glm::vec3 onSum(0.0f);
    const int samples = 4000;
    for (int i = 0; i < samples; ++i) {
        const glm::vec3 inside = r.insideUnitSphere();
        ASSERT_LE(glm::length(inside), 1.0f + 1e-6f);
        const glm::vec3 on = r.onUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        const glm::vec2 circle = r.insideUnitCircle();
        ASSERT_LE(glm::length(circle), 1.0f + 1e-6f);
        insideSum += inside;
        onSum += on;
    }
    // Uniform draws centre on the origin; a draw stuck in one octant would not.
    EXPECT_LT(glm::length(insideSum / float(samples)), 0.05f);
    EXPECT_LT(glm::length(onSum / float(samples)), 0.06f);
}

TEST(Random, GlobalShortcutsDrawFromTheGlobalGenerator) {
    // The global generator keeps its state between tests, so it must be seeded here. The fresh
    // generator below then has to repeat the three draws in the same order.
    Random::global().seed(2024);
    const int a = Random::Range(0, 1000);
    const float b = Random::Range(0.0f, 10.0f);
    const float c = Random::Value();

    Random expected(2024);
    EXPECT_EQ(a, expected.range(0, 1000));
    EXPECT_EQ(b, expected.range(0.0f, 10.0f));
    EXPECT_EQ(c, expected.value());
    EXPECT_EQ(&Random::global(), &Random::global());
}

}  // namespace
}  // namespace aegis
