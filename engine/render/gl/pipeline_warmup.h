#pragma once
// The renderer's pipelines made ready ahead of need. A software rasteriser compiles each pipeline
// (program, vertex layout, texture formats, blending) on the first draw that uses it, which with an
// empty shader cache costs tens to hundreds of milliseconds each. The warm-up draws one of every
// kind of surface, sky, effect, weapon piece and interface picture the renderer can draw into a
// single pixel, a step at a time between frames, so the frames that matter find them compiled.
#include <chrono>
#include <cstddef>
#include <memory>

#include "engine/render/gl_renderer.h"

namespace aegis::gl {

class PipelineWarmup {
public:
    PipelineWarmup();
    ~PipelineWarmup();
    PipelineWarmup(const PipelineWarmup&) = delete;
    PipelineWarmup& operator=(const PipelineWarmup&) = delete;

    // Every step taken.
    bool done() const;
    // Every program built and every pipeline of the 3D world warmed (the interface's may not be yet).
    bool worldReady() const;
    // Takes steps until `budget` is spent, at least one. The target the renderer draws into must be
    // bound (state.target): the steps draw into its bottom-left pixel, which they leave cleared.
    void run(GlRenderer::State& state, std::chrono::steady_clock::duration budget);
    // Takes every step left.
    void finish(GlRenderer::State& state);

    struct Set;  // the objects drawn (public only for the step table beside it)

private:
    void step(GlRenderer::State& state);
    std::unique_ptr<Set> set_;
    std::size_t next_ = 0;
};

}  // namespace aegis::gl
