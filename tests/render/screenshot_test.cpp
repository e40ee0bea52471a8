// Draws the sample yard and saves it as render_sample_scene.png in the system temp folder (or in
// AEGIS_SCREENSHOT_DIR), the picture to look at after changing the renderer.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "engine/render/png_file.h"
#include "engine/render/texture.h"
#include "tests/render/gl_fixture.h"
#include "tests/render/sample_scene.h"

namespace aegis::testing {
namespace {

class SampleScreenshot : public GlRenderTest {
protected:
    glm::ivec2 size() const override { return {960, 540}; }
};

TEST_F(SampleScreenshot, DrawsTheYardAndSavesIt) {
    buildSampleYard(world);
    const CapturedFrame frame = draw();
    ASSERT_FALSE(frame.empty());
    // Sky above, ground below, and the sun's shadows on the ground make it darker in places.
    const glm::u8vec4 sky = frame.pixel(frame.width / 2, 2);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(renderer->lastStats().shadowCasters, 10);
    EXPECT_EQ(renderer->lastStats().billboards, 3);

    const char* dir = std::getenv("AEGIS_SCREENSHOT_DIR");
    const std::filesystem::path file =
        (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "render_sample_scene.png";
    std::string error;
    ASSERT_TRUE(writePng(frame, file, error)) << error;
    std::cout << "sample scene saved to " << std::filesystem::absolute(file).string() << "\n";
}

TEST(PngFile, SavedFramesLoadBackAsTextures) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "aegis_render_png";
    std::filesystem::create_directories(root / "textures");
    CapturedFrame frame;
    frame.width = 2;
    frame.height = 2;
    frame.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string error;
    ASSERT_TRUE(writePng(frame, root / "textures" / "checker.png", error)) << error;
    const auto loaded = loadTexture(root, "checker");
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& texture = *loaded;
    EXPECT_EQ(texture->size(), glm::ivec2(2, 2));
    EXPECT_EQ(texture->rgba(), frame.rgba);  // rows stay top first both ways

    const auto missing = loadTexture(root, "missing");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("missing.png"), std::string::npos) << missing.error();
}

TEST(PngFile, RefusesAnEmptyFrame) {
    std::string error;
    EXPECT_FALSE(writePng(CapturedFrame{}, "never_written.png", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists("never_written.png"));
}

}  // namespace
}  // namespace aegis::testing
