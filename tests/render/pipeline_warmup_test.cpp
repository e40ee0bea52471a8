// The renderer starts with the interface's program alone and warms the rest between frames: what a
// frame shows must not depend on how far that has got, except for a backdrop camera, which shows its
// clear colour until the world's pipelines are warm.
#include <chrono>

#include <gtest/gtest.h>

#include "engine/render/gl/lazy_program.h"
#include "tests/render/gl_fixture.h"
#include "tests/render/sample_scene.h"

namespace aegis::testing {
namespace {

using namespace std::chrono_literals;

const glm::vec3 Clear{0.1f, 0.2f, 0.3f};

class Warmup : public GlRenderTest {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        camera = &addCamera(world, {0, 0, 5}, {0, 0, 0});
        camera->clearColor = glm::vec4(Clear, 1.0f);
        addShape(world, "Glow", MeshShape::Box, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1}).emissive = {1, 0, 0};
    }
    glm::u8vec4 centre(const CapturedFrame& f) const { return f.pixel(f.width / 2, f.height / 2); }
    Camera* camera = nullptr;
};

TEST_F(Warmup, ACameraDrawsAtOnce) {
    EXPECT_GT(centre(draw()).r, 200);
    EXPECT_FALSE(renderer->warmedUp());
}

TEST_F(Warmup, ABackdropShowsItsClearColourUntilThePipelinesAreWarm) {
    camera->backdrop = true;
    EXPECT_TRUE(near(centre(draw()), Clear));
    EXPECT_FALSE(renderer->warmedUp());
    context->bindFramebuffer();
    renderer->finishWarmup();
    EXPECT_TRUE(renderer->warmedUp());
    EXPECT_GT(centre(draw()).r, 200);
}

TEST_F(Warmup, FramesLookTheSameWhileTheWarmupStepsRunBetweenThem) {
    // A scene that uses every pass: textures, shadows, fog and sky, see-through glass, effects.
    buildSampleYard(world);
    camera->gameObject().setPosition({0, 2, 9});
    renderer->setWarmupBudget(10s);  // every frame leaves time for steps, however slow the machine
    const CapturedFrame first = draw();
    int frames = 1;
    while (!renderer->warmedUp() && frames < 40) {
        const CapturedFrame next = draw();
        ++frames;
        ASSERT_EQ(next.rgba, first.rgba) << "frame " << frames << " differs";
    }
    EXPECT_TRUE(renderer->warmedUp());
    EXPECT_EQ(draw().rgba, first.rgba);
}

TEST_F(Warmup, AFrameDrawnWhileASceneLoadsFinishesTheWarmup) {
    engine.scenes().registerScene("Next", 1, [] { return SceneBuild{SceneRoots{}}; });
    renderer->setWarmupBudget(0s);  // no steps between ordinary frames
    draw();
    draw();
    EXPECT_FALSE(renderer->warmedUp());
    ASSERT_TRUE(engine.scenes().loadSceneAsync("Next"));
    draw();
    EXPECT_TRUE(renderer->warmedUp());
}

TEST_F(Warmup, AProgramThatDoesNotBuildIsLoggedOnceAndLeftOut) {
    gl::LazyProgram broken(ShaderDialect::Desktop33, "void main() { undefined_call(); }", "void main() {}", "broken");
    Log::clear();
    EXPECT_EQ(broken.get(), nullptr);
    EXPECT_EQ(broken.get(), nullptr);
    int lines = 0;
    for (const std::string& line : Log::lines()) lines += line.find("broken") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(broken.built());
}

}  // namespace
}  // namespace aegis::testing
