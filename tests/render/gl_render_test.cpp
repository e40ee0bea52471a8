#include <gtest/gtest.h>

#include "engine/render/gl/shader_sources.h"
#include "engine/render/material.h"
#include "engine/render/null_renderer.h"
#include "engine/render/resolution_scale.h"
#include "engine/render/texture.h"
#include "tests/render/gl_fixture.h"
#include "tests/render/sample_scene.h"

namespace aegis::testing {
namespace {

constexpr glm::vec4 Red{1, 0, 0, 1};
const glm::vec3 Clear{0.1f, 0.2f, 0.3f};

class GlFrame : public GlRenderTest {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        camera = &addCamera(world, {0, 0, 5}, {0, 0, 0});
        camera->clearColor = glm::vec4(Clear, 1.0f);
    }
    glm::u8vec4 centre(const CapturedFrame& f) const { return f.pixel(f.width / 2, f.height / 2); }
    Camera* camera = nullptr;
};

TEST_F(GlFrame, DrawsARedBoxInFrontOfTheCameraOverTheClearColour) {
    addShape(world, "Crate", MeshShape::Box, {0, 0, 0}, {1, 1, 1}, Red);
    const CapturedFrame frame = draw();
    ASSERT_EQ(frame.width, Size.x);
    ASSERT_EQ(frame.height, Size.y);
    const glm::u8vec4 c = centre(frame);
    EXPECT_GT(c.r, 40);
    EXPECT_LT(c.g, 5);
    EXPECT_LT(c.b, 5);
    EXPECT_TRUE(near(frame.pixel(0, 0), Clear));
    EXPECT_TRUE(near(frame.pixel(Size.x - 1, Size.y - 1), Clear));
    EXPECT_EQ(renderer->lastStats().meshesDrawn, 1);
}

TEST_F(GlFrame, TheTopRowOfTheCaptureIsTheTopOfThePicture) {
    addShape(world, "Above", MeshShape::Box, {0, 2.5f, 0}, {8, 2, 1}, Red).emissive = {1, 0, 0};
    const CapturedFrame frame = draw();
    EXPECT_GT(frame.pixel(Size.x / 2, 3).r, 200);
    EXPECT_TRUE(near(frame.pixel(Size.x / 2, Size.y - 3), Clear));
}

TEST_F(GlFrame, SunlightBrightensTheFacesItFalls) {
    MeshRenderer& box = addShape(world, "Crate", MeshShape::Box, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    (void)box;
    const int unlit = centre(draw()).r;
    Light& sun = addSun(world, {0, 0, 0});  // shining along -Z from behind the camera
    sun.castShadows = false;
    const int lit = centre(draw()).r;
    sun.gameObject().setEulerAngles({0, 180, 0});  // from behind the box
    const int behind = centre(draw()).r;
    EXPECT_GT(lit, unlit + 100);
    EXPECT_EQ(behind, unlit);
}

TEST_F(GlFrame, ADirectionalLightCastsShadows) {
    // Looking straight down at a floor with a slab held above its left half.
    camera->gameObject().setPosition({0, 6, 0});
    camera->gameObject().setEulerAngles({-90, 0, 0});
    addShape(world, "Floor", MeshShape::Plane, {0, 0, 0}, {20, 0, 20}, {1, 1, 1, 1});
    MeshRenderer& slab = addShape(world, "Slab", MeshShape::Box, {-2.5f, 2, 0}, {4, 0.1f, 8}, {1, 1, 1, 1});
    slab.color = {1, 1, 1, 1};
    addSun(world, {-90, 0, 0});
    const CapturedFrame frame = draw();
    // The slab hides the left of the floor from view too; compare the floor's two sides past its edges.
    const glm::u8vec4 sunny = frame.pixel(Size.x * 7 / 8, Size.y / 2);
    camera->gameObject().setPosition({0, 1.5f, 0});  // under the slab now, looking down at its shadow
    const CapturedFrame under = draw();
    const glm::u8vec4 shaded = under.pixel(Size.x / 8, Size.y / 2);
    EXPECT_GT(sunny.r, shaded.r + 80) << +sunny.r << " vs " << +shaded.r;
    EXPECT_GT(renderer->lastStats().shadowCasters, 0);
}

// More copies of one mesh than one instanced draw takes: each is drawn where its own object is,
// in its own colour, and the copies cost a call per full run rather than one each.
TEST_F(GlFrame, CopiesOfOneMeshEachShowInTheirOwnPlaceAndColour) {
    constexpr int Columns = 6, Rows = 4, Copies = Columns * Rows;
    std::vector<glm::vec3> places, colours;
    for (int i = 0; i < Copies; ++i) {
        const glm::vec3 at{-3.25f + 1.3f * static_cast<float>(i % Columns),
                           -1.8f + 1.2f * static_cast<float>(i / Columns), 0};
        const glm::vec3 colour{static_cast<float>(i + 1) / Copies, 1.0f - static_cast<float>(i) / Copies,
                               i % 2 ? 0.2f : 0.8f};
        // Black under no light: what shows is the glow alone.
        addShape(world, "Crate", MeshShape::Box, at, glm::vec3(0.5f), {0, 0, 0, 1}).emissive = colour;
        places.push_back(at);
        colours.push_back(colour);
    }
    const CapturedFrame frame = draw();
    for (int i = 0; i < Copies; ++i) {
        SCOPED_TRACE("copy " + std::to_string(i));
        const glm::vec3 p = camera->worldToScreenPoint(places[i] + glm::vec3(0, 0, 0.25f), Size);
        EXPECT_TRUE(near(frame.pixel(static_cast<int>(p.x), Size.y - 1 - static_cast<int>(p.y)), colours[i]));
    }
    EXPECT_EQ(renderer->lastStats().meshesDrawn, Copies);
    EXPECT_EQ(renderer->lastStats().drawCalls, (Copies + gl::MaxInstances - 1) / gl::MaxInstances);
}

// The shadow map draws copies of one mesh together too: every slab of a grid overhead shades the
// floor under itself, and the floor between them stays in the sun.
TEST_F(GlFrame, EveryCopyOfAMeshCastsItsOwnShadow) {
    camera->gameObject().setPosition({0, 1.5f, 0});  // between the floor and the slabs, looking down
    camera->gameObject().setEulerAngles({-90, 0, 0});
    addShape(world, "Floor", MeshShape::Plane, {0, 0, 0}, {20, 0, 20}, {1, 1, 1, 1});
    std::vector<glm::vec3> slabs;
    for (float x : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
        for (float z : {-0.6f, -0.2f, 0.2f, 0.6f}) {
            addShape(world, "Slab", MeshShape::Box, {x, 2, z}, {0.3f, 0.05f, 0.3f}, {1, 1, 1, 1});
            slabs.push_back({x, 0, z});
        }
    addSun(world, {-90, 0, 0});
    const CapturedFrame frame = draw();
    const auto floorAt = [&](const glm::vec3& p) {
        const glm::vec3 s = camera->worldToScreenPoint(p, Size);
        return frame.pixel(static_cast<int>(s.x), Size.y - 1 - static_cast<int>(s.y));
    };
    const glm::u8vec4 sunny = floorAt({0.25f, 0, 0});  // between two columns of slabs
    for (const glm::vec3& under : slabs) {
        SCOPED_TRACE("under the slab at " + std::to_string(under.x) + ", " + std::to_string(under.z));
        EXPECT_GT(sunny.r, floorAt(under).r + 80) << +sunny.r << " vs " << +floorAt(under).r;
    }
    EXPECT_EQ(renderer->lastStats().shadowCasters, static_cast<int>(slabs.size()) + 1);
}

TEST_F(GlFrame, FogHidesFarObjectsInItsColour) {
    RenderSettings& look = addOutdoorLook(world);
    look.fogColor = {0.8f, 0.8f, 0.8f};
    look.fogStart = 10.0f;
    look.fogEnd = 50.0f;
    camera->drawSky = false;
    MeshRenderer& box = addShape(world, "Far", MeshShape::Box, {0, 0, -100}, {30, 30, 1}, Red);
    EXPECT_TRUE(near(centre(draw()), look.fogColor));
    box.gameObject().setPosition({0, 0, 0});
    EXPECT_LT(centre(draw()).g, 5);
}

TEST_F(GlFrame, TheSkyGradientFillsWhatNothingCovers) {
    RenderSettings& look = addOutdoorLook(world);
    look.skyTopColor = {0, 0, 1};
    look.skyHorizonColor = {0, 1, 0};
    look.skyBottomColor = {1, 0, 0};
    look.fogEnabled = false;  // no horizon haze: the bare gradient
    const CapturedFrame frame = draw();
    const glm::u8vec4 middle = centre(frame), top = frame.pixel(Size.x / 2, 0),
                      bottom = frame.pixel(Size.x / 2, Size.y - 1);
    EXPECT_GT(middle.g, 200);  // looking level, at the horizon
    EXPECT_GT(middle.g, middle.r + 150);
    EXPECT_GT(middle.g, middle.b + 150);
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(bottom.r, bottom.b);
    camera->drawSky = false;
    EXPECT_TRUE(near(centre(draw()), Clear));
}

TEST_F(GlFrame, TheSkyIsDrawnOnlyWhereTheWorldLeavesItRoom) {
    RenderSettings& look = addOutdoorLook(world);
    look.fogEnabled = false;
    look.skyHorizonColor = {0, 1, 0};
    addShape(world, "Wall", MeshShape::Box, {0, 0, 0}, {1, 1, 1}, Red).emissive = {1, 0, 0};
    const CapturedFrame frame = draw();
    EXPECT_GT(centre(frame).r, 200);
    EXPECT_LT(centre(frame).g, 5);
    EXPECT_GT(frame.pixel(2, Size.y / 2).g, 200);
}

TEST_F(GlFrame, TheHorizonHazeMatchesTheFogOfFarWalls) {
    // A wall far beyond the fog's end fills the lower half; the sky above it meets it in one colour.
    RenderSettings& look = addOutdoorLook(world);
    look.fogColor = {0.7f, 0.6f, 0.5f};
    look.fogStart = 5.0f;
    look.fogEnd = 20.0f;
    look.skyTopColor = {0, 0, 1};
    look.skyHorizonColor = {0.2f, 0.3f, 0.9f};
    addShape(world, "Far wall", MeshShape::Box, {0, -25, -60}, {200, 50, 1}, Red);
    const CapturedFrame frame = draw();
    const glm::u8vec4 wall = frame.pixel(Size.x / 2, Size.y / 2 + 2), hazed = frame.pixel(Size.x / 2, Size.y / 2 - 2);
    EXPECT_TRUE(near(wall, look.fogColor));
    look.fogEnabled = false;  // without fog the same sky is the gradient's own blue
    const glm::u8vec4 clear = draw().pixel(Size.x / 2, Size.y / 2 - 2);
    EXPECT_GT(clear.b, 200);
    const auto apart = [](glm::u8vec4 a, glm::u8vec4 b) { return glm::length(glm::vec3(a) - glm::vec3(b)); };
    EXPECT_LT(apart(hazed, wall) * 3.0f, apart(clear, wall)) << +hazed.r << " " << +hazed.g << " " << +hazed.b;
}

TEST_F(GlFrame, TheSunShowsAsADiscInTheSky) {
    addOutdoorLook(world).fogEnabled = false;
    camera->gameObject().setEulerAngles({20, 0, 0});   // looking up into the sky
    addSun(world, {-20, 180, 0}).castShadows = false;  // shining toward the camera, from where it looks
    const CapturedFrame frame = draw();
    const glm::u8vec4 sun = centre(frame), away = frame.pixel(2, 2);
    EXPECT_GT(sun.r + sun.g + sun.b, away.r + away.g + away.b + 200);
}

TEST_F(GlFrame, MaterialsPaintTheirTextureAndDarkenWallsTowardTheirBase) {
    auto picture = std::make_shared<Texture>("test/halves", glm::ivec2(2, 1),
                                             std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
    auto painted = std::make_shared<Material>();
    painted->texture = picture;
    painted->textureScale = 1.0f / 3.0f;
    painted->groundShade = false;
    addOutdoorLook(world).ambientColor = {0.6f, 0.6f, 0.6f};
    // A 3 m wall standing on y = -1.5 with its base in the lower part of the view.
    MeshRenderer& wall = addShape(world, "Wall", MeshShape::Box, {0, 0, 0}, {3, 3, 0.1f}, {1, 1, 1, 1});
    wall.material = painted;
    camera->drawSky = false;
    const CapturedFrame frame = draw();
    const glm::u8vec4 left = frame.pixel(Size.x / 2 - 5, Size.y / 2), right = frame.pixel(Size.x / 2 + 5, Size.y / 2);
    EXPECT_GT(left.b, left.r + 60);
    EXPECT_GT(right.r, right.b + 60);

    wall.material = std::make_shared<Material>();  // untextured, shaded toward its base
    const CapturedFrame shaded = draw();
    const int base = shaded.pixel(Size.x / 2, Size.y / 2 + 15).r, middle = shaded.pixel(Size.x / 2, Size.y / 2 - 10).r;
    EXPECT_LT(base + 25, middle) << base << " vs " << middle;
}

TEST_F(GlFrame, WhatIsCulledOrSwitchedOffDrawsNothing) {
    addShape(world, "Behind", MeshShape::Box, {0, 0, 10}, {1, 1, 1}, Red);
    addShape(world, "Off", MeshShape::Box, {0, 0, 0}, {1, 1, 1}, Red).setEnabled(false);
    addShape(world, "Hidden", MeshShape::Box, {0, 0, 0}, {1, 1, 1}, Red).gameObject().setActive(false);
    const CapturedFrame frame = draw();
    EXPECT_TRUE(near(centre(frame), Clear));
    EXPECT_EQ(renderer->lastStats().meshesDrawn, 0);
    EXPECT_EQ(renderer->lastStats().meshesCulled, 1);
}

TEST_F(GlFrame, TheWeaponPassDrawsOverTheWorldWithItsOwnFieldOfView) {
    constexpr int WeaponLayer = 8;
    addShape(world, "Wall", MeshShape::Box, {0, 0, 3.8f}, {4, 4, 0.2f}, {0, 0, 1, 1}).emissive = {0, 0, 1};
    // The rifle is pushed into the wall the player leans against, wholly behind its face.
    MeshRenderer& rifle = addShape(world, "Rifle", MeshShape::Box, {0, 0, 3.2f}, {0.1f, 0.1f, 1.0f}, {0, 1, 0, 1});
    rifle.emissive = {0, 1, 0};
    rifle.gameObject().setLayer(WeaponLayer);
    EXPECT_GT(centre(draw()).b, 200) << "without a weapon pass the wall hides the rifle";
    camera->weaponLayerMask = 1 << WeaponLayer;
    EXPECT_GT(centre(draw()).g, 200);
    // A narrower weapon view draws the rifle larger.
    auto widthOfRifle = [&] {
        const CapturedFrame f = draw();
        int wide = 0;
        for (int x = 0; x < f.width; ++x) wide += f.pixel(x, f.height / 2).g > 200 ? 1 : 0;
        return wide;
    };
    camera->weaponFieldOfView = 80.0f;
    const int wideView = widthOfRifle();
    camera->weaponFieldOfView = 30.0f;
    EXPECT_GT(widthOfRifle(), wideView);

    // Its muzzle flash draws with it, over the wall, and not in the world pass as well.
    rifle.setEnabled(false);
    GameObject& flashObject = world.createObject("Muzzle Flash");
    flashObject.setPosition({0, 0, 2.6f});
    flashObject.setLayer(WeaponLayer);
    BillboardEffect& flash = flashObject.addComponent<BillboardEffect>();
    flash.lifetime = 0.0f;
    flash.startColor = {1, 0, 0, 1};
    EXPECT_GT(centre(draw()).r, 200);
    EXPECT_EQ(renderer->lastStats().billboards, 1);
    camera->weaponLayerMask = 0;
    EXPECT_LT(centre(draw()).r, 5) << "drawn in the world pass, the wall hides it";
}

TEST_F(GlFrame, EffectsGlowOverTheSceneAndSmokeVeilsIt) {
    addShape(world, "Backdrop", MeshShape::Box, {0, 0, -2}, {10, 10, 1}, {0, 0, 0, 1});
    GameObject& flashObject = world.createObject("Flash");
    BillboardEffect& flash = flashObject.addComponent<BillboardEffect>();
    flash.lifetime = 0.0f;
    flash.startSize = 1.0f;
    flash.startColor = {1, 0.5f, 0, 1};
    const glm::u8vec4 lit = centre(draw());
    EXPECT_GT(lit.r, 200);
    EXPECT_GT(lit.g, 80);
    EXPECT_EQ(renderer->lastStats().billboards, 1);

    flash.blend = BillboardBlend::Alpha;
    flash.startColor = {1, 1, 1, 0.5f};
    const glm::u8vec4 veiled = centre(draw());
    EXPECT_NEAR(veiled.r, 128, 12);
    flash.startColor.a = 0.0f;  // fully faded: nothing drawn
    EXPECT_LT(centre(draw()).r, 5);
}

TEST_F(GlFrame, PointLightsLightOnlyWithinTheirRange) {
    addShape(world, "Wall", MeshShape::Box, {0, 0, -1}, {10, 10, 1}, {1, 1, 1, 1});
    GameObject& lampObject = world.createObject("Lamp");
    lampObject.setPosition({0, 0, 1});
    Light& lamp = lampObject.addComponent<Light>();
    lamp.type = LightType::Point;
    lamp.range = 4.0f;
    lamp.intensity = 2.0f;
    const CapturedFrame frame = draw();
    const int near = frame.pixel(Size.x / 2, Size.y / 2).r;
    lamp.range = 1.0f;  // no longer reaches the wall 1.5 m away
    const int outOfRange = centre(draw()).r;
    EXPECT_GT(near, outOfRange + 80);
}

TEST_F(GlFrame, TexturesPaintMeshesAcrossTheirFacesInMetres) {
    // Two texels, red then blue; a 3 m wall with one repeat across it shows blue on its left half
    // (u from -0.5 wraps into the second texel) and red on its right.
    auto picture = std::make_shared<Texture>("test/halves", glm::ivec2(2, 1),
                                             std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
    MeshRenderer& wall = addShape(world, "Wall", MeshShape::Box, {0, 0, 0}, {3, 3, 0.1f}, {1, 1, 1, 1});
    wall.texture = picture;
    wall.textureScale = 1.0f / 3.0f;
    wall.emissive = {0.2f, 0.2f, 0.2f};
    addSun(world, {0, 0, 0}).castShadows = false;
    const CapturedFrame frame = draw();
    const glm::u8vec4 left = frame.pixel(Size.x / 2 - 5, Size.y / 2), right = frame.pixel(Size.x / 2 + 5, Size.y / 2);
    EXPECT_GT(left.b, left.r + 100);
    EXPECT_GT(right.r, right.b + 100);
    // A picture whose pixels do not fill it is drawn plain white rather than read past its end.
    wall.texture = std::make_shared<Texture>("test/short", glm::ivec2(4, 4), std::vector<std::uint8_t>(12, 0));
    const glm::u8vec4 plain = centre(draw());
    EXPECT_GT(plain.r, 200);
    EXPECT_NEAR(plain.r, plain.b, 3);
}

TEST_F(GlFrame, SeeThroughMeshesBlendOverWhatIsBehindThem) {
    // Listed before the backdrop: blending must still wait until what is behind it is drawn.
    MeshRenderer& glass = addShape(world, "Glass", MeshShape::Box, {0, 0, 0}, {2, 2, 0.1f}, {0, 0, 0, 0.5f});
    glass.emissive = {1, 1, 1};
    addShape(world, "Backdrop", MeshShape::Box, {0, 0, -2}, {10, 10, 1}, {0, 0, 0, 1});
    EXPECT_TRUE(near(centre(draw()), {0.5f, 0.5f, 0.5f}, 4));
    glass.color.a = 1.0f;
    EXPECT_TRUE(near(centre(draw()), {1, 1, 1}));
}

// The same shaders on OpenGL ES 3.0, as phones run them.
class EsFrame : public GlFrame {
protected:
    OffscreenApi api() const override { return OffscreenApi::EsOnly; }
};

TEST_F(EsFrame, DrawsLitShadowedFoggedMeshesAndEffectsToo) {
    addOutdoorLook(world).fogStart = 100.0f;
    addSun(world, {-60, 0, 0});
    addShape(world, "Floor", MeshShape::Plane, {0, -0.5f, 0}, {20, 0, 20}, {1, 1, 1, 1});
    addShape(world, "Crate", MeshShape::Box, {0, 0, 0}, {1, 1, 1}, Red);
    world.createObject("Flash").addComponent<BillboardEffect>().lifetime = 0.0f;
    const CapturedFrame frame = draw();
    const glm::u8vec4 c = frame.pixel(Size.x / 2, Size.y / 2 + 4);
    EXPECT_GT(c.r, 100);
    EXPECT_LT(c.g, 60);
    EXPECT_GT(renderer->lastStats().shadowCasters, 0);
    EXPECT_EQ(renderer->lastStats().billboards, 1);
}

TEST_F(GlFrame, AScaledWorldIsDrawnSmallerAndStretchedOverTheWholeFrame) {
    addShape(world, "Crate", MeshShape::Box, {0, 0, 0}, {1.3f, 1.3f, 1}, Red).emissive = {1, 0, 0};
    // Pixels between the box's red and the clear colour along the middle row: none where every pixel
    // is drawn, some where a smaller picture is stretched.
    const auto blended = [](const CapturedFrame& f) {
        int count = 0;
        for (int x = 0; x < f.width; ++x) {
            const int r = f.pixel(x, f.height / 2).r;
            count += r > 60 && r < 200 ? 1 : 0;
        }
        return count;
    };
    ResolutionScale resolution;
    renderer->setResolutionScale(&resolution);
    const CapturedFrame full = draw();
    EXPECT_FLOAT_EQ(renderer->lastStats().resolutionScale, 1.0f);
    EXPECT_EQ(blended(full), 0);

    resolution.setFixed(0.5f);
    const CapturedFrame half = draw();
    ASSERT_EQ(half.width, Size.x);
    ASSERT_EQ(half.height, Size.y);
    EXPECT_FLOAT_EQ(renderer->lastStats().resolutionScale, 0.5f);
    EXPECT_GT(centre(half).r, 200);
    EXPECT_TRUE(near(half.pixel(0, 0), Clear));
    EXPECT_TRUE(near(half.pixel(Size.x - 1, Size.y - 1), Clear));
    EXPECT_GE(blended(half), 2) << "both edges of the box soften";

    resolution.setFixed(1.0f);
    EXPECT_EQ(blended(draw()), 0) << "back to full resolution";
}

TEST_F(GlFrame, ANullRendererCapturesNothing) {
    addShape(world, "Crate", MeshShape::Box, {0, 0, 0}, {1, 1, 1}, Red);
    NullRenderer none;
    none.renderFrame(world, Size);
    EXPECT_TRUE(none.captureFrame().empty());
    EXPECT_EQ(none.name(), "null");
    EXPECT_EQ(renderer->name(), "opengl");
}

}  // namespace
}  // namespace aegis::testing
