#pragma once
// What the GL renderer keeps between frames: its programs, GPU copies of meshes and textures, the
// shadow map, the billboard batch, the UI pass and the smaller target of a scaled world.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/gl/billboard_batch.h"
#include "engine/render/gl/gl_handles.h"
#include "engine/render/gl/gpu_meshes.h"
#include "engine/render/gl/gpu_textures.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/shadow_map.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/render/gl/world_target.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/mesh_library.h"
#include "engine/render/scene_snapshot.h"

namespace aegis {

struct GlRenderer::State {
    // Spelled out: clang 14 (the fuzz build) cannot build an aggregate from parentheses.
    State(ShaderDialect d, gl::ShaderProgram l, gl::ShaderProgram dp, gl::ShaderProgram s, gl::ShaderProgram b)
        : dialect(d), lit(std::move(l)), depth(std::move(dp)), sky(std::move(s)), billboard(std::move(b)) {}

    ShaderDialect dialect;
    bool softwareRasteriser = false;  // the driver draws on the CPU: cheaper shadows
    gl::ShaderProgram lit;
    gl::ShaderProgram depth;
    gl::ShaderProgram sky;
    gl::ShaderProgram billboard;
    MeshLibrary library;
    gl::GpuMeshes meshes;
    gl::GpuTextures textures;
    std::optional<gl::ShadowMap> shadowMap;  // made at the size the sun asks for
    gl::BillboardBatch billboards;
    gl::VertexArray emptyVertexArray = gl::makeVertexArray();  // the sky's triangle needs no buffers
    gl::UiPass ui;
    gl::WorldTarget worldTarget;  // the world below full resolution

    GLuint target = 0;        // the framebuffer the last frame was drawn into
    glm::ivec2 lastSize{0};
    RenderStats stats;
    bool warnedNoCamera = false;
    std::size_t renderersUploaded = 0;  // how many renderers the world had when its meshes were last uploaded
    std::vector<DrawItem> opaque;      // reused every pass
    std::vector<DrawItem> translucent;
};

}  // namespace aegis
