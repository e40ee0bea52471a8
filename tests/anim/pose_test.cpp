#include "engine/anim/blend_weights.h"
#include "engine/core/math.h"
#include "tests/anim/anim_test_support.h"

namespace aegis::animtest {
namespace {

using Posing = AnimTest;

TEST_F(Posing, BonesFollowTheirTracksByNameBlendingBetweenKeys) {
    Animator& animator = figure("posing", {"Arm", "Leg", "Head"});
    bone("Head").setLocalEulerAngles({0.0f, 15.0f, 0.0f});  // moved only by a state not playing
    run(0.5f);
    // Halfway between the keys: rotations along the arc, positions along the line.
    EXPECT_LT(degreesFrom(bone("Arm"), {0.0f, 45.0f, 0.0f}), 0.5f);
    EXPECT_NEAR(bone("Arm").localPosition().y, 1.0f, 0.02f);
    EXPECT_LT(degreesFrom(bone("Leg"), {20.0f, 0.0f, 0.0f}), 0.5f);
    EXPECT_LT(degreesFrom(bone("Head"), {0.0f, 15.0f, 0.0f}), 0.01f);

    run(1.0f);  // past the end of the clip, which plays once: the last key holds
    EXPECT_LT(degreesFrom(bone("Arm"), {0.0f, 90.0f, 0.0f}), 0.01f);
    EXPECT_GT(animator.currentState().normalizedTime, 1.0f);
}

TEST_F(Posing, ALaterLayerOverridesTheBonesItMovesByItsWeightAndUnmovedBonesRest) {
    Animator& animator = figure("posing", {"Arm", "Leg", "Head"});
    animator.play("Raise", 1);
    run(0.5f);
    // The upper layer (weight 0.5) holds the arm at pitch 90 and says nothing of its position.
    const glm::quat swing = math::fromEulerDegrees({0.0f, 45.0f, 0.0f});
    const glm::quat raise = math::fromEulerDegrees({90.0f, 0.0f, 0.0f});
    EXPECT_LT(math::angle(bone("Arm").localRotation(), math::slerp(swing, raise, 0.5f)), 0.5f);
    EXPECT_NEAR(bone("Arm").localPosition().y, 1.0f, 0.02f);
    EXPECT_LT(degreesFrom(bone("Leg"), {20.0f, 0.0f, 0.0f}), 0.5f);

    // Nod moves only the head: the leg goes back to rest, the arm keeps only the upper layer's half.
    animator.play("Nod", 0);
    run(1.0f / 60.0f);
    EXPECT_LT(degreesFrom(bone("Head"), {10.0f, 0.0f, 0.0f}), 0.01f);
    EXPECT_LT(degreesFrom(bone("Leg"), {0.0f, 0.0f, 0.0f}), 0.01f);
    EXPECT_LT(degreesFrom(bone("Arm"), {45.0f, 0.0f, 0.0f}), 0.01f);
    EXPECT_FLOAT_EQ(bone("Arm").localPosition().y, 0.0f);
}

TEST_F(Posing, AOneDimensionalBlendTreeMixesWalkAndRunBySpeed) {
    struct Case {
        float speed;
        float legPitch;  // walk holds the leg at 20 (1 s cycle, at 1), run at 60 (0.5 s, at 3)
        float length;
    };
    const Case cases[] = {{0.5f, 20.0f, 1.0f},   {1.0f, 20.0f, 1.0f}, {2.0f, 40.0f, 0.75f},
                          {2.5f, 50.0f, 0.625f}, {3.0f, 60.0f, 0.5f}, {6.0f, 60.0f, 0.5f}};
    Animator& animator = figure("locomotion");
    animator.play("Move");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        animator.setFloat("Speed", c.speed);
        run(1.0f / 60.0f);
        EXPECT_LT(degreesFrom(bone("Leg"), {c.legPitch, 0.0f, 0.0f}), 0.1f);
        EXPECT_FLOAT_EQ(animator.currentState().length, c.length);
    }
}

TEST(BlendWeights, TwoDimensionalTreesCountOnlyTheClipsAroundTheValue) {
    // Strafing clips around a standing one: forward, back, left, right.
    const std::vector<glm::vec2> clips{{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    struct Case {
        glm::vec2 at;
        std::vector<float> weights;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0, 0, 0, 0}}, {{0, 1}, {0, 1, 0, 0, 0}}, {{0, 0.5f}, {0.5f, 0.5f, 0, 0, 0}},
        {{1, 0}, {0, 0, 0, 0, 1}}, {{0, 3}, {0, 1, 0, 0, 0}}, {{0.5f, 0.5f}, {1.0f / 3, 1.0f / 3, 0, 0, 1.0f / 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        const std::vector<float> weights = blendWeights2D(clips, c.at);
        ASSERT_EQ(weights.size(), c.weights.size());
        for (std::size_t i = 0; i < weights.size(); ++i) EXPECT_NEAR(weights[i], c.weights[i], 1e-5f) << "clip " << i;
    }
}

}  // namespace
}  // namespace aegis::animtest
