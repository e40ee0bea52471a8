#pragma once
// What the GL renderer keeps between frames: its programs, GPU copies of meshes and textures, the
// shadow map, the billboard batch, the UI pass, the smaller target of a scaled world and how far the
// pipelines are warmed.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw_batches.h"
#include "engine/render/gl/billboard_batch.h"
#include "engine/render/gl/gl_handles.h"
#include "engine/render/gl/gpu_meshes.h"
#include "engine/render/gl/gpu_textures.h"
#include "engine/render/gl/lazy_program.h"
#include "engine/render/gl/pipeline_warmup.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/gl/shadow_map.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/render/gl/world_target.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/mesh_library.h"
#include "engine/render/scene_snapshot.h"

namespace aegis {

struct GlRenderer::State {
    State(ShaderDialect d, bool software)
        : dialect(d),
          softwareRasteriser(software),
          lit(d, gl::litVertexShader, software ? gl::oneShadowTapLitFragmentShader : gl::litFragmentShader, "lit"),
          depth(d, gl::depthVertexShader, gl::depthFragmentShader, "shadow"),
          sky(d, gl::skyVertexShader, gl::skyFragmentShader, "sky"),
          billboard(d, gl::billboardVertexShader, gl::billboardFragmentShader, "billboard") {}

    ShaderDialect dialect;
    bool softwareRasteriser = false;  // the driver draws on the CPU: cheaper shadows
    // Built on first use or by the warm-up, whichever comes first; the UI pass builds its own at once.
    gl::LazyProgram lit;
    gl::LazyProgram depth;
    gl::LazyProgram sky;
    gl::LazyProgram billboard;
    MeshLibrary library;
    gl::GpuMeshes meshes;
    gl::GpuTextures textures;
    std::optional<gl::ShadowMap> shadowMap;  // made at the size the sun asks for
    gl::BillboardBatch billboards;
    gl::VertexArray emptyVertexArray = gl::makeVertexArray();  // the sky's triangle needs no buffers
    gl::UiPass ui;
    gl::WorldTarget worldTarget;  // the world below full resolution
    gl::PipelineWarmup warmup;

    GLuint target = 0;  // the framebuffer the last frame was drawn into
    glm::ivec2 lastSize{0};
    RenderStats stats;
    bool warnedNoCamera = false;
    std::size_t renderersUploaded = 0;  // how many renderers the world had when its meshes were last uploaded
    long framesDrawn = 0;
    std::chrono::steady_clock::duration lastDrawTime{};  // the last frame's drawing, warm-up left out
    std::chrono::steady_clock::duration warmupBudget = std::chrono::milliseconds(12);
    std::vector<DrawItem> opaque;  // reused every pass
    std::vector<DrawItem> translucent;
    std::vector<DrawItem> casters;
    DrawBatcher batcher;  // groups a pass's copies of a mesh into instanced draws
    std::vector<BatchKey> batchKeys;
};

}  // namespace aegis
