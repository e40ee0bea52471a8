#pragma once
// The renderer on OpenGL 3.3 core (or OpenGL ES 3.0): per camera a shadow map for the sun, the sky
// gradient, the lit and fogged meshes that survive frustum culling, the billboard effects and the
// first-person weapon pass; then the user interface over it all. Made once a GL context is
// current, and destroyed while that context is still current. It starts with the interface's
// program alone and warms the rest of its pipelines between frames (see gl/pipeline_warmup.h).
#include <chrono>
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace aegis {

class GlRenderer final : public Renderer {
public:
    // Null with the reason in `error` when the context is too old. A program that does not build
    // later is logged once and what it draws is left out.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    ~GlRenderer() override;

    // Draws into the framebuffer bound when it is called (the window's, or an offscreen target).
    void renderFrame(World& world, glm::ivec2 framebufferSize) override;
    CapturedFrame captureFrame() override;
    std::string_view name() const override { return "opengl"; }
    RenderStats lastStats() const override;
    void finishWarmup() override;
    bool warmedUp() const override;
    // A frame that drew in less than `budget` leaves the rest of it to the warm-up before the next
    // frame (12 ms by default: most of a sixtieth of a second).
    void setWarmupBudget(std::chrono::steady_clock::duration budget);

    struct State;

private:
    explicit GlRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace aegis
