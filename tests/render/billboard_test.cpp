/*
 * Checks billboards from two sides: the effect component that ages, blends its look and removes
 * its object, and the plain functions that work out quad corners. The blending test sets an age
 * directly and needs no engine, while the removal test lets engine frames do the ageing. The
 * geometry tests pass in camera axes and an eye position by hand, so no camera or renderer is
 * involved.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/billboard_effect.h"
#include "engine/render/billboard_geometry.h"

namespace aegis::testing {
namespace {

TEST(BillboardLife, BlendsSizeAndColourOverItsLifetime) {
    BillboardEffect smoke;
    smoke.lifetime = 2.0f;
    smoke.startSize = 1.0f;
    smoke.endSize = 3.0f;
    smoke.startColor = {1, 1, 1, 1};
    smoke.endColor = {0, 0, 0, 0};
    // A quarter of the life: size 1 + 0.25 * 2 = 1.5, alpha 1 - 0.25 = 0.75.
    smoke.setAge(0.5f);
    EXPECT_FLOAT_EQ(smoke.currentSize(), 1.5f);
    EXPECT_FLOAT_EQ(smoke.currentColor().a, 0.75f);
    smoke.setAge(5.0f);
    EXPECT_FLOAT_EQ(smoke.currentSize(), 3.0f);  // held at the end, not extrapolated
    EXPECT_TRUE(smoke.finished());

    BillboardEffect fire;
    fire.lifetime = 0.0f;  // burns until put out
    fire.setAge(100.0f);
    EXPECT_FALSE(fire.finished());
    // A lifetime of zero gives no fraction to blend by, so the size must stay at its start
    // whatever the age.
    EXPECT_FLOAT_EQ(fire.currentSize(), fire.startSize);
}

TEST(BillboardLife, TakesItsObjectAwayWhenDone) {
    Engine engine;
    GameObject& flash = engine.world().createObject("Flash");
    auto& effect = flash.addComponent<BillboardEffect>();
    effect.lifetime = 0.1f;
    GameObject& fire = engine.world().createObject("Fire");
    auto& lasting = fire.addComponent<BillboardEffect>();
    lasting.lifetime = 0.1f;
    lasting.destroyWhenDone = false;
    engine.frame(0.05f);
    EXPECT_NE(engine.world().find("Flash"), nullptr);
    // Brings the age to 0.11, past the life of 0.1. The short frame after it leaves room for a
    // removal that waits until the finishing frame is over.
    engine.frame(0.06f);
    engine.frame(0.01f);
    EXPECT_EQ(engine.world().find("Flash"), nullptr);
    EXPECT_NE(engine.world().find("Fire"), nullptr);
    EXPECT_TRUE(lasting.finished());
}

TEST(BillboardGeometry, FacingQuadsLieInTheCameraPlane) {
    const glm::vec3 right(1, 0, 0), up(0, 1, 0), center(2, 3, -4);
    const QuadCorners q = facingQuad(center, 2.0f, right, up, 0.0f);
    // The size is the full side, so corners lie 1 from the centre: corner 0 is bottom-left at (2 -
    // 1, 3 - 1), corner 2 top-right.
    EXPECT_EQ(q[0], glm::vec3(1, 2, -4));
    EXPECT_EQ(q[2], glm::vec3(3, 4, -4));
    const QuadCorners turned = facingQuad(center, 2.0f, right, up, 90.0f);
    for (const auto& corner : turned) {
        EXPECT_NEAR(corner.z, -4.0f, 1e-5f);
        EXPECT_NEAR(glm::length(corner - center), std::sqrt(2.0f), 1e-5f);
    }
    EXPECT_NEAR(turned[0].x, 3.0f, 1e-5f);  // bottom-left swung round to bottom-right
}

TEST(BillboardGeometry, TracersStretchBetweenTheirEndsAndFaceTheEye) {
    const glm::vec3 from(0, 1, 0), to(0, 1, -50), eye(3, 1, -10);
    const QuadCorners q = tracerQuad(from, to, 0.1f, eye, {1, 0, 0}, {0, 1, 0});
    // Corners 0 and 1 straddle the start and corners 2 and 3 the far end, so each pair's midpoint
    // must land on its end.
    EXPECT_NEAR(glm::length((q[0] + q[1]) * 0.5f - from), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length((q[2] + q[3]) * 0.5f - to), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(q[1] - q[0]), 0.1f, 1e-5f);
    // Seen from the side (+X), the streak spreads up and down, not toward the eye.
    EXPECT_NEAR(std::abs(q[1].y - q[0].y), 0.1f, 1e-5f);

    // The eye now lies on the streak's own line, where streak and line of sight give no sideways
    // direction. The result is a small square across the camera's axes instead, with a diagonal of
    // 0.1 * sqrt(2), about 0.141.
    const QuadCorners endOn = tracerQuad(from, to, 0.1f, {0, 1, 10}, {1, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(glm::length(endOn[2] - endOn[0]), 0.1f * std::sqrt(2.0f), 1e-5f);
}

}  // namespace
}  // namespace aegis::testing
