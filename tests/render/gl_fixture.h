#pragma once
// An offscreen GL context and renderer for the tests that draw. Machines without any GL driver skip
// them; a context that exists but cannot run the renderer is a failure.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_gl_context.h"

namespace aegis::testing {

class GlRenderTest : public ::testing::Test {
protected:
    static constexpr glm::ivec2 Size{96, 64};

    void SetUp() override {
        Log::setEcho(false);
        std::string error;
        context = OffscreenGlContext::create(size(), error, api());
        if (!context) GTEST_SKIP() << "no GL context: " << error;
        renderer = GlRenderer::create(error);
        ASSERT_NE(renderer, nullptr) << error;
    }
    void TearDown() override { renderer.reset(); }  // while the context is current

    virtual glm::ivec2 size() const { return Size; }
    virtual OffscreenApi api() const { return OffscreenApi::Desktop; }

    CapturedFrame draw() {
        context->bindFramebuffer();
        renderer->renderFrame(engine.world(), size());
        return renderer->captureFrame();
    }

    Engine engine;
    World& world = engine.world();
    std::unique_ptr<OffscreenGlContext> context;
    std::unique_ptr<GlRenderer> renderer;
};

// Colours compare within a step or two of rounding.
inline ::testing::AssertionResult near(glm::u8vec4 actual, glm::vec3 expected, int tolerance = 3) {
    const glm::ivec3 e = glm::ivec3(glm::round(glm::clamp(expected, 0.0f, 1.0f) * 255.0f));
    for (int k = 0; k < 3; ++k)
        if (std::abs(static_cast<int>(actual[k]) - e[k]) > tolerance)
            return ::testing::AssertionFailure() << "got (" << +actual.r << ", " << +actual.g << ", " << +actual.b
                                                 << "), expected (" << e.r << ", " << e.g << ", " << e.b << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace aegis::testing
