/*
 * Checks the arithmetic behind lighting without drawing anything: which lights a frame uses, how
 * the shadow map is placed, and how shader text gets its header. The light tests build real lights
 * in an engine's world and pass them to the selection with the eye at the origin. The shadow tests
 * multiply points by the fitted matrix and read the result directly as map coordinates, where -1
 * to 1 is inside.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/light_selection.h"
#include "engine/render/shader_dialect.h"
#include "engine/render/shadow_fit.h"

namespace aegis::testing {
namespace {

class LightChoice : public ::testing::Test {
protected:
    Light& light(const char* name, LightType type, glm::vec3 at, float intensity = 1.0f, float range = 5.0f) {
        GameObject& o = engine.world().createObject(name);
        o.setPosition(at);
        Light& l = o.addComponent<Light>();
        l.type = type;
        l.intensity = intensity;
        l.range = range;
        return l;
    }
    // The list is gathered afresh on every call, so a test can change a light through the
    // reference it kept and choose again.
    FrameLights choose(std::size_t maxPoints) {
        std::vector<const Light*> all;
        for (const Light* l : engine.world().findObjectsOfType<Light>()) all.push_back(l);
        return selectLights(all, glm::vec3(0.0f), maxPoints);
    }
    Engine engine;
};

// The dimmer moon is created first, so taking the first directional light found would fail. The
// requested shadow map size is held between 256 and 4096: 1 << 20 comes back as 4096 and -3 as
// 256.
TEST_F(LightChoice, TheBrightestDirectionalLightIsTheSun) {
    light("Moon", LightType::Directional, {}, 0.2f);
    Light& sun = light("Sun", LightType::Directional, {}, 1.5f);
    sun.gameObject().setEulerAngles({-90, 0, 0});  // pitched to shine straight down
    light("Off", LightType::Directional, {}, 0.0f);
    const FrameLights frame = choose(8);
    ASSERT_TRUE(frame.sun.has_value());
    EXPECT_FLOAT_EQ(frame.sun->radiance.r, 1.5f);
    EXPECT_NEAR(frame.sun->direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(frame.sun->shadowMapSize, 1024);
    sun.shadowMapSize = 1 << 20;  // more than any driver gives
    EXPECT_EQ(choose(8).sun->shadowMapSize, 4096);
    sun.shadowMapSize = -3;
    EXPECT_EQ(choose(8).sun->shadowMapSize, 256);
}

// Distance less range gives the expected order: the fire 20 - 30 = -10, the near lamp 3 - 5 = -2,
// the far lamp 50 - 5 = 45, which the limit of two drops. The dark lamp would score 1 - 5 = -4 and
// take second place if zero intensity did not rule it out.
TEST_F(LightChoice, PointLightsThatReachNearestTheCameraWin) {
    light("Far lamp", LightType::Point, {50, 0, 0});
    light("Near lamp", LightType::Point, {3, 0, 0});
    light("Big far fire", LightType::Point, {20, 0, 0}, 1.0f, 30.0f);  // its light reaches the camera
    light("Dark lamp", LightType::Point, {1, 0, 0}, 0.0f);
    light("No reach", LightType::Point, {1, 0, 0}, 1.0f, 0.0f);
    const FrameLights frame = choose(2);
    EXPECT_FALSE(frame.sun.has_value());
    ASSERT_EQ(frame.points.size(), 2u);
    EXPECT_FLOAT_EQ(frame.points[0].position.x, 20.0f);
    EXPECT_FLOAT_EQ(frame.points[1].position.x, 3.0f);
}

TEST(ShadowFit, HoldsWhatIsNearTheCameraInsideTheMap) {
    const glm::vec3 eye(100, 2, -40), forward(0, 0, -1);
    const glm::mat4 shadow = fitShadowMatrix({0.3f, -1.0f, 0.2f}, eye, forward, 40.0f, 2048);
    for (const glm::vec3 p : {eye + glm::vec3(0, -2, -1), eye + glm::vec3(10, -2, -20), eye + glm::vec3(-5, 8, -30)}) {
        const glm::vec4 c = shadow * glm::vec4(p, 1.0f);
        EXPECT_LT(std::abs(c.x), 1.0f);
        EXPECT_LT(std::abs(c.y), 1.0f);
        EXPECT_LT(std::abs(c.z), 1.0f);
    }
    // Along the light, nearer the sun means nearer in depth.
    const glm::vec4 low = shadow * glm::vec4(eye + glm::vec3(0, -2, -10), 1.0f);
    // This point is the low one moved back by exactly one light vector (0.3, -1, 0.2), so only
    // depth separates the two.
    const glm::vec4 high = shadow * glm::vec4(eye + glm::vec3(-0.3f, -1.0f, -10.2f), 1.0f);
    EXPECT_LT(high.z, low.z);
    // A point far from the camera is out of the map.
    const glm::vec4 away = shadow * glm::vec4(eye + glm::vec3(200, 0, 0), 1.0f);
    EXPECT_GT(std::abs(away.x) + std::abs(away.y), 1.0f);
}

TEST(ShadowFit, MovesInWholeTexels) {
    const glm::vec3 light(0.2f, -1.0f, 0.1f), forward(0, 0, -1);
    const glm::vec4 origin(0, 0, 0, 1);
    // Map coordinates span 2 units over 1024 texels, about 0.00195 each. If the fit slid by
    // fractions of a texel as the camera moved, shadow edges would shimmer.
    const float texel = 2.0f / 1024.0f;
    for (float x : {0.0f, 0.013f, 0.4f, 7.77f}) {
        const glm::vec4 c = fitShadowMatrix(light, {x, 1, 0}, forward, 40.0f, 1024) * origin;
        // std::remainder measures to the nearest multiple, so a value just short of a whole texel
        // also counts as close to zero.
        EXPECT_NEAR(std::remainder(c.x, texel), 0.0f, 1e-4f) << x;
        EXPECT_NEAR(std::remainder(c.y, texel), 0.0f, 1e-4f) << x;
    }
}

// Covers a body with no version line, which gains one, and a body with its own, which is replaced
// rather than left below the new one.
TEST(ShaderDialect, SwapsOnlyTheFirstLines) {
    const std::string body = "in vec3 aPosition;\nvoid main() {}\n";
    const std::string desktop = shaderSourceFor(ShaderDialect::Desktop33, body);
    const std::string es = shaderSourceFor(ShaderDialect::Es30, "#version 100\n" + body);
    EXPECT_EQ(desktop, "#version 330 core\n" + body);
    EXPECT_TRUE(es.starts_with("#version 300 es\n"));
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);
    EXPECT_TRUE(es.ends_with(body));
    EXPECT_EQ(es.find("#version 100"), std::string::npos);
}

}  // namespace
}  // namespace aegis::testing
