/*
 * Pins the scalar, smoothing, rotation, vector-angle and noise functions of the math header to
 * values worked out by hand. Most groups run a table of cases through one loop and name the
 * failing case in the message. The rotation tests lean on each other: fromEulerDegrees is first
 * tied to plain direction vectors, and then serves as the reference for extraction, lookRotation,
 * slerp and rotateTowards. Angles that may differ by whole turns are compared through deltaAngle,
 * which has its own table near the top. The tests share no state, so they can run in any order.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace aegis::math {
namespace {

// std::to_string prints six decimals, so vectors that differ by less than about 1e-6 look the same
// in a failure message.
std::string describe(const glm::vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Measures the length of the difference, so the tolerance bounds the whole error and not one
// component. A NaN in the actual vector also fails, because a comparison with NaN is false. It
// uses EXPECT, so the calling test carries on after a failure.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what) {
    EXPECT_LT(glm::length(actual - expected), tolerance)
        << what << ": got " << describe(actual) << ", expected " << describe(expected);
}

TEST(MathScalar, LerpInverseLerpAndRepeat) {
    EXPECT_FLOAT_EQ(lerp(10.0f, 20.0f, 0.25f), 12.5f);
    // lerp clamps its factor to 0..1, so 1.5 stops at 20, while lerpUnclamped below runs on to 10
    // + 10 * 1.5 = 25.
    EXPECT_FLOAT_EQ(lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(lerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);

    EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // Bounds given high to low are valid: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(inverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Equal bounds leave a span of zero to divide by; the agreed answer is exactly 0 and not
    // infinity or NaN.
    EXPECT_EQ(inverseLerp(5.0f, 5.0f, 7.0f), 0.0f);

    EXPECT_FLOAT_EQ(repeat(370.0f, 360.0f), 10.0f);
    // The result takes the sign of the length, unlike std::fmod, which would give -10 here.
    EXPECT_FLOAT_EQ(repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_EQ(repeat(720.0f, 360.0f), 0.0f);
    // A hair below zero must wrap to the start, never to `length` itself.
    EXPECT_LT(repeat(-1e-9f, 360.0f), 360.0f);
}

TEST(MathScalar, DeltaAngleIsShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and up to 180 inclusive. An exact half turn comes out as +180 from
    // either side, as in 180 -> 0 and 0 -> -180, while 0 -> 181 is shorter the other way and gives
    // -179. Whole turns drop out: 720 -> 30 is 30.
    const std::vector<Case> cases = {
        {0, 90, 90},   {90, 0, -90},  {350, 10, 20}, {10, 350, -20}, {0, 180, 180},    {180, 0, 180},  {0, -180, 180},
        {720, 30, 30}, {-30, 330, 0}, {0, 540, 180}, {45, -45, -90}, {-170, 170, -20}, {0, 181, -179},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(deltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
    }
}

TEST(MathScalar, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    // A gap of 0.05 at 100000 is a relative difference of about 5e-7 and passes, while 0.001 at 1
    // is far larger in proportion and fails. Near zero the allowance stays below 1e-4.
    EXPECT_TRUE(approximately(100000.0f, 100000.05f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_FALSE(approximately(0.0f, 1e-4f));
}

TEST(MathMoveTowards, StepsWithoutOvershootAndNegativeMovesAway) {
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // A negative step walks away from the target: 2 - 3 = -1. Code that clamps the step at zero
    // would break this.
    EXPECT_FLOAT_EQ(moveTowards(2.0f, 10.0f, -3.0f), -1.0f);

    // The target is 5 units away, so a step of 2 covers two fifths of (3, 4, 0), which is (1.2,
    // 1.6, 0).
    expectNear(moveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 2.0f), glm::vec3(1.2f, 1.6f, 0), 1e-5f, "partial step");
    expectNear(moveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 7.0f), glm::vec3(3, 4, 0), 1e-6f, "final step");
    expectNear(moveTowards(glm::vec3(0), glm::vec3(3, 4, 0), -5.0f), glm::vec3(-3, -4, 0), 1e-5f, "away");
    // There is no direction to normalise when both points coincide; a division by the zero
    // distance would give NaN and fail here.
    expectNear(moveTowards(glm::vec3(1), glm::vec3(1), 1.0f), glm::vec3(1), 1e-6f, "already there");
}

TEST(MathSmoothDamp, ConvergesWithoutOvershoot) {
    struct Case {
        float start, target, initialVelocity, smoothTime, dt;
    };
    const std::vector<Case> cases = {
        {0.0f, 10.0f, 0.0f, 0.3f, 1.0f / 60.0f},   {0.0f, 10.0f, 0.0f, 0.3f, 0.25f},  // long hitching frames
        {5.0f, -5.0f, 0.0f, 0.1f, 1.0f / 30.0f},                                      // moving down
        {0.0f, 10.0f, 500.0f, 0.5f, 1.0f / 60.0f},                                    // flung at the target
        {0.0f, 10.0f, 0.0f, 0.0f, 1.0f / 60.0f},  // zero smoothing time is clamped, not divided by
    };
    for (const Case& c : cases) {
        float value = c.start;
        float velocity = c.initialVelocity;
        // Folds rising and falling cases into one check: the product below is at most zero while
        // the value is still on its starting side. Going from 5 to -5 the direction is -1, so a
        // value of -4.9 gives 0.1 * -1 = -0.1 and passes.
        const float direction = c.target > c.start ? 1.0f : -1.0f;
        for (int i = 0; i < 2000; ++i) {
            // The velocity is both input and output. It has to be the same variable on each step,
            // since the spring's motion is carried from frame to frame in it.
            value = smoothDamp(value, c.target, velocity, c.smoothTime, c.dt);
            // ASSERT ends the test at the first overshoot, which keeps a broken spring from
            // printing thousands of failures.
            ASSERT_LE((value - c.target) * direction, 0.0f) << "overshot at step " << i << " from " << c.start;
        }
        EXPECT_NEAR(value, c.target, 1e-3f) << "from " << c.start << " dt " << c.dt;
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }

    glm::vec3 position(0.0f);
    // This is 20 times the offset (3, -2, 6), so the starting speed is 140 units/s towards a point
    // 7 units away.
    glm::vec3 velocity(60.0f, -40.0f, 120.0f);  // flung along the line to the target
    const glm::vec3 target(3.0f, -2.0f, 6.0f);
    const glm::vec3 towards = target - position;
    for (int i = 0; i < 600; ++i) {
        position = smoothDamp(position, target, velocity, 0.2f, 1.0f / 60.0f);
        // A positive dot product means the position has passed the plane through the target that
        // faces the start. The small allowance absorbs rounding once the position has settled.
        ASSERT_LE(glm::dot(position - target, towards), 1e-5f) << "overshot at step " << i;
    }
    expectNear(position, target, 1e-3f, "vector smooth damp");
}

TEST(MathSmoothDamp, MaxSpeedLimitsTravel) {
    float value = 0.0f;
    float velocity = 0.0f;
    const float maxSpeed = 5.0f;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) {
        const float before = value;
        value = smoothDamp(value, 1000.0f, velocity, 0.3f, dt, maxSpeed);
        // The speed is recovered from the difference of two rounded floats, so it gets a 0.1%
        // margin.
        ASSERT_LE((value - before) / dt, maxSpeed * 1.001f) << "step " << i;
    }
    // Ten seconds at up to 5 units/s; the spring reaches its cruising speed well before that.
    EXPECT_GT(value, 45.0f);
    EXPECT_LE(value, 50.0f);

    glm::vec3 position(0.0f);
    glm::vec3 vectorVelocity(0.0f);
    for (int i = 0; i < 600; ++i) {
        // The target is 1000 units away, like the scalar one, so the same limits apply. The cap
        // must act on the length of the velocity: 5 units/s on both X and Z would travel about 71
        // units in ten seconds, not 50.
        position = smoothDamp(position, glm::vec3(600, 0, 800), vectorVelocity, 0.3f, dt, maxSpeed);
    }
    EXPECT_GT(glm::length(position), 45.0f);
    EXPECT_LE(glm::length(position), 50.0f);
}

TEST(MathSmoothDamp, ZeroDeltaTimeLeavesStateUntouched) {
    float velocity = 3.0f;
    // Compared exactly, since a step of zero time must return its input bit for bit and leave the
    // velocity at 3 for the next call.
    EXPECT_EQ(smoothDamp(1.0f, 10.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    // Resting on the target, a paused frame must not count as arriving and zero the velocity.
    EXPECT_EQ(smoothDamp(4.0f, 4.0f, velocity, 0.3f, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 3.0f);

    glm::vec3 vectorVelocity(1.0f, 2.0f, 3.0f);
    const glm::vec3 result = smoothDamp(glm::vec3(1.0f), glm::vec3(10.0f), vectorVelocity, 0.3f, 0.0f);
    EXPECT_EQ(result, glm::vec3(1.0f));
    EXPECT_EQ(vectorVelocity, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(MathRotation, EulerConventionsPinForwardUpAndRight) {
    // cos 30°, the partner of sin 30° = 0.5 in the pitched cases.
    const float h = std::sqrt(3.0f) / 2.0f;
    struct Case {
        glm::vec3 euler, forward, up;
    };
    // The last row fixes the order of rotation. Rolling first takes up from +Y to -X, and pitching
    // about X then leaves it there; pitching first would take up to +Z, where the roll about Z
    // could not move it.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 90, 0}, {-1, 0, 0}, {0, 1, 0}},         // positive yaw turns toward -X
        {{30, 0, 0}, {0, 0.5f, -h}, {0, h, 0.5f}},   // positive pitch looks upward
        {{30, 90, 0}, {-h, 0.5f, 0}, {0.5f, h, 0}},  // pitch, then yaw about world Y
        {{0, 0, 90}, {0, 0, -1}, {-1, 0, 0}},        // positive roll tips up toward -X
        {{90, 0, 90}, {0, 1, 0}, {-1, 0, 0}},        // roll is applied before pitch
    };
    for (const Case& c : cases) {
        const glm::quat q = fromEulerDegrees(c.euler);
        const std::string name = "euler " + describe(c.euler);
        expectNear(forward(q), c.forward, 1e-5f, name + " forward");
        expectNear(up(q), c.up, 1e-5f, name + " up");
        // Forward cross up gives right in this right-handed frame: (0, 0, -1) x (0, 1, 0) = (1, 0,
        // 0).
        expectNear(right(q), glm::cross(c.forward, c.up), 1e-5f, name + " right");
    }
}

TEST(MathRotation, EulerExtractionRoundTrips) {
    // The pitches stay strictly between -90 and 90, because a steeper pitch has a second set of
    // angles for the same orientation and extraction could rightly return that one. Yaw and roll
    // may go beyond a full turn.
    const std::vector<glm::vec3> angles = {
        {0, 0, 0},     {30, 0, 0},      {0, 90, 0},  {0, 0, 45},  {10, 20, 30},    {-45, 170, -60}, {80, 359, 181},
        {-89, 45, 90}, {60, -120, 270}, {5, 180, 0}, {0, 0, 180}, {-10, -10, -10}, {89.5f, 10, 20}, {45, 720, -450},
    };
    for (const glm::vec3& e : angles) {
        const glm::vec3 extracted = eulerDegrees(fromEulerDegrees(e));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(extracted[axis], 0.0f) << describe(e);
            EXPECT_LT(extracted[axis], 360.0f) << describe(e);
            // Extraction returns angles from 0 up to 360, so the input is matched modulo 360: -10
            // comes back as 350, and -450 as 270.
            EXPECT_NEAR(deltaAngle(e[axis], extracted[axis]), 0.0f, 2e-3f)
                << "axis " << axis << " of " << describe(e) << " came back as " << describe(extracted);
        }
    }
}

TEST(MathRotation, EulerExtractionAtGimbalLockFoldsRollIntoYaw) {
    // At pitch ±90 yaw and roll turn about the same axis; the editor shows the turn as yaw.
    struct Case {
        glm::vec3 euler, expected;
    };
    // The remaining rows follow the same rule: 200 + 45 = 245 looking down, and 0 - 90 = -90
    // looking up, which is written as 270.
    const std::vector<Case> cases = {
        {{90, 30, 20}, {90, 10, 0}},    // looking up, yaw - roll is what remains
        {{-90, 30, 20}, {270, 50, 0}},  // looking down, yaw + roll
        {{90, 0, 0}, {90, 0, 0}},      {{270, 200, 45}, {270, 245, 0}}, {{90, 0, 90}, {90, 270, 0}},
    };
    for (const Case& c : cases) {
        const glm::quat q = fromEulerDegrees(c.euler);
        const glm::vec3 extracted = eulerDegrees(q);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(deltaAngle(c.expected[axis], extracted[axis]), 0.0f, 1e-2f)
                << "axis " << axis << " of " << describe(c.euler) << " came back as " << describe(extracted);
        }
        // Also rebuilds the rotation, which shows that moving the roll into yaw kept the
        // orientation and not just the expected numbers.
        EXPECT_LT(angle(fromEulerDegrees(extracted), q), 1e-2f) << describe(c.euler);
    }
}

TEST(MathRotation, LookRotationPointsForwardAndKeepsUp) {
    struct Case {
        glm::vec3 direction, upHint;
    };
    // Directions need not be unit length. The rows with a zero hint, or a hint parallel to the
    // direction, leave up undefined, so for them the loop checks just the forward vector and the
    // unit length.
    const std::vector<Case> cases = {
        {{0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
        {{1, 1, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 1, 0}},  {{0, -1, 0}, {0, 1, 0}},
        {{0, 0, -1}, {1, 0, 0}}, {{3, 0, 0}, {0, 0, 0}},  {{1, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const glm::quat q = lookRotation(c.direction, c.upHint);
        const std::string name = "look " + describe(c.direction) + " up " + describe(c.upHint);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << name;
        expectNear(forward(q), glm::normalize(c.direction), 1e-5f, name);
        // The up of the result leans toward the hint unless the hint cannot be honoured.
        const glm::vec3 across = glm::cross(c.direction, c.upHint);
        // The cross product vanishes when the hint is zero or parallel to the direction, and then
        // there is no up to compare with.
        if (glm::length(across) > 1e-3f) {
            EXPECT_GT(glm::dot(up(q), c.upHint), 0.0f) << name;
            // With right perpendicular to the hint there is no roll left: up leans from the hint
            // by no more than the direction forces on it.
            EXPECT_NEAR(glm::dot(right(q), c.upHint), 0.0f, 1e-5f) << name;
        }
    }

    EXPECT_LT(angle(lookRotation({-1, 0, 0}), fromEulerDegrees({0, 90, 0})), 1e-2f);
    EXPECT_LT(angle(lookRotation({0, 0, 1}), fromEulerDegrees({0, 180, 0})), 1e-2f);
    // Straight up reads as pitch 90 with no yaw, the way a player looking up would expect.
    EXPECT_LT(angle(lookRotation({0, 1, 0}), fromEulerDegrees({90, 0, 0})), 1e-2f);
    EXPECT_LT(angle(lookRotation({0, -1, 0}), fromEulerDegrees({-90, 0, 0})), 1e-2f);
    // A zero direction falls back to the identity. The glm constructor takes w first, so (1, 0, 0,
    // 0) is no rotation.
    EXPECT_LT(angle(lookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0)), 1e-6f);
}

TEST(MathRotation, SlerpEndpointsAndShortestPath) {
    const glm::quat a = fromEulerDegrees({0, 0, 0});
    const glm::quat b = fromEulerDegrees({0, 90, 0});
    EXPECT_LT(angle(slerp(a, b, 0.0f), a), 1e-3f);
    EXPECT_LT(angle(slerp(a, b, 1.0f), b), 1e-3f);
    // Factors outside 0..1 are clamped, so -2 stays at the first rotation and 3 at the second.
    EXPECT_LT(angle(slerp(a, b, -2.0f), a), 1e-3f);
    EXPECT_LT(angle(slerp(a, b, 3.0f), b), 1e-3f);
    EXPECT_LT(angle(slerp(a, b, 0.5f), fromEulerDegrees({0, 45, 0})), 1e-3f);
    // -b is the same orientation; the blend must not swing the long way round.
    EXPECT_LT(angle(slerp(a, -b, 0.5f), fromEulerDegrees({0, 45, 0})), 1e-3f);
    EXPECT_NEAR(glm::length(slerp(a, -b, 0.3f)), 1.0f, 1e-5f);
}

// The animation blend agrees with slerp to a hundredth of a degree on small arcs, where it takes the
// cheap path, and exactly follows slerp on large ones, the short way round.
TEST(MathRotation, SmallArcBlendFollowsSlerp) {
    const glm::quat from = fromEulerDegrees({10, 30, 0});
    for (const float arc : {1.0f, 8.0f, 19.0f, 21.0f, 60.0f, 170.0f}) {
        // Multiplying on the right turns about the local Y axis of the first rotation, so the two
        // are exactly the given arc apart whatever the starting pitch and yaw.
        const glm::quat to = from * fromEulerDegrees({0, arc, 0});
        // The negated quaternion is the same orientation with the opposite sign, so both entries
        // must blend along the same short arc.
        for (const glm::quat& other : {to, -to})
            for (const float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
                const glm::quat blended = slerpSmallArcs(from, other, t);
                EXPECT_LT(angle(blended, slerp(from, other, t)), 0.01f) << arc << " degrees at " << t;
                EXPECT_NEAR(glm::length(blended), 1.0f, 1e-5f);
            }
    }
}

TEST(MathRotation, RotateTowardsAndQuaternionAngle) {
    const glm::quat from = fromEulerDegrees({0, 0, 0});
    const glm::quat to = fromEulerDegrees({0, 90, 0});
    EXPECT_NEAR(angle(from, to), 90.0f, 1e-3f);
    EXPECT_NEAR(angle(to, -to), 0.0f, 1e-3f);
    // Guards precision at tiny angles. The cosine of half of 0.05° is about 1 - 9.5e-8, while
    // floats just below 1 are 6e-8 apart, so a plain float arccosine of the dot product would read
    // about 0.040 or 0.056.
    EXPECT_NEAR(angle(from, fromEulerDegrees({0, 0.05f, 0})), 0.05f, 1e-3f);

    EXPECT_LT(angle(rotateTowards(from, to, 30.0f), fromEulerDegrees({0, 30, 0})), 1e-3f);
    EXPECT_LT(angle(rotateTowards(from, to, 120.0f), to), 1e-3f);
    // A negative step leaves the rotation where it is, unlike moveTowards, which moves away from
    // its target.
    EXPECT_LT(angle(rotateTowards(from, to, -10.0f), from), 1e-3f);
}

TEST(MathVectorAngle, UnsignedAndSignedAngles) {
    struct Case {
        glm::vec3 from, to;
        float expected;
    };
    // A zero vector has no direction and yields 0 in place of NaN. Lengths do not matter, as the
    // row with 2 and 5 shows.
    const std::vector<Case> cases = {
        {{1, 0, 0}, {0, 1, 0}, 90},
        {{1, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 0}, {-1, 0, 0}, 180},
        {{1, 0, 0}, {1, 1, 0}, 45},
        {{2, 0, 0}, {0, 0, 5}, 90},
        {{0, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 0}, {0, 0, 0}, 0},
        {{1, 0, 0}, {-1, 1, 0}, 135},
        {{1, 0, 0}, {1, 1e-3f, 0}, 0.0572958f},  // small angles stay precise
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(angle(c.from, c.to), c.expected, 1e-4f) << describe(c.from) << " to " << describe(c.to);
    }

    const glm::vec3 upAxis(0, 1, 0);
    EXPECT_NEAR(signedAngle({0, 0, -1}, {-1, 0, 0}, upAxis), 90.0f, 1e-4f);  // same sense as positive yaw
    EXPECT_NEAR(signedAngle({0, 0, -1}, {1, 0, 0}, upAxis), -90.0f, 1e-4f);
    // Turning the axis round flips the sign, so the caller's axis decides which sense is positive.
    EXPECT_NEAR(signedAngle({0, 0, -1}, {1, 0, 0}, -upAxis), 90.0f, 1e-4f);
    // Opposite vectors have no unique plane of rotation, so either sign is accepted.
    EXPECT_NEAR(std::fabs(signedAngle({0, 0, -1}, {0, 0, 1}, upAxis)), 180.0f, 1e-4f);
}

TEST(MathPerlinNoise, StaysInRangeAndVariesSmoothly) {
    // The extremes start at the wrong ends, so the first sample replaces them.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (float y = -300.0f; y < 300.0f; y += 13.7f) {
        // Read again for each row, so the first difference is zero and the end of one row is not
        // compared with the start of the next.
        float previous = perlinNoise(-300.0f, y);
        for (float x = -300.0f; x < 300.0f; x += 0.013f) {
            const float n = perlinNoise(x, y);
            ASSERT_GE(n, 0.0f) << x << ", " << y;
            ASSERT_LE(n, 1.0f) << x << ", " << y;
            // The gradient of the noise is bounded, so a small step can only move it a little.
            ASSERT_LT(std::fabs(n - previous), 0.05f) << "jump at " << x << ", " << y;
            previous = n;
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    }
    // A constant value would pass the range and smoothness checks above; requiring spread on both
    // sides of the middle rules that out.
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
    // No creases along the lattice lines either: across each one the second difference must
    // shrink like h^2, which plain linear blending between cells would not do.
    const float h = 1e-3f;
    for (int k = 1; k <= 8; ++k) {
        for (float t = 0.05f; t < 8.0f; t += 0.37f) {
            const float along = static_cast<float>(k);
            // The sum is formed in double so that the subtraction itself adds no float rounding. A
            // jump s in slope at the line would show as about s * h, so with h = 0.001 the limit
            // of 1e-4 catches jumps above roughly 0.1.
            const double acrossX =
                double(perlinNoise(along + h, t)) - 2.0 * perlinNoise(along, t) + double(perlinNoise(along - h, t));
            const double acrossY =
                double(perlinNoise(t, along + h)) - 2.0 * perlinNoise(t, along) + double(perlinNoise(t, along - h));
            ASSERT_LT(std::fabs(acrossX), 1e-4) << "crease at x = " << k << ", y = " << t;
            ASSERT_LT(std::fabs(acrossY), 1e-4) << "crease at y = " << k << ", x = " << t;
        }
    }
    // Far-away and non-finite coordinates still give a usable value.
    EXPECT_GE(perlinNoise(3.0e9f, -7.0e12f), 0.0f);
    // Both coordinates lie outside the range of a 32-bit int, about 2.1e9, so a direct cast of the
    // cell number to int would be undefined.
    EXPECT_LE(perlinNoise(3.0e9f, -7.0e12f), 1.0f);
    EXPECT_FALSE(std::isnan(perlinNoise(NAN, 1.0f)));
}

}  // namespace
}  // namespace aegis::math
