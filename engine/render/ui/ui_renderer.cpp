/*
 * Draws the interface mesh with one shader program and one vertex buffer refilled on each pass.
 * init creates the GPU state only after both the program and the fonts have loaded, so a null gpu_
 * makes draw and warmUp return at once. draw builds the mesh, saves the GL state, sets up the
 * pass, issues one draw call per texture run, then unbinds and sweeps textures. warmUp goes
 * through the same setup, so the driver meets the same pipeline there.
 */
#include "engine/render/ui/ui_renderer.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include <epoxy/gl.h>

#include "build_config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_registry.h"
#include "engine/render/gl/gl_handles.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/ui/font_atlas.h"
#include "engine/render/ui/ui_mesh.h"
#include "engine/render/ui/ui_quad_builder.h"
#include "engine/render/ui/ui_shaders.h"
#include "engine/render/ui/ui_textures.h"

namespace aegis {
namespace {

const std::array<std::string, 2> shippedFonts{"DejaVuSans", "DejaVuSans-Bold"};

// Falls back to the build's content folder when the world has no engine or the engine has no asset
// registry.
std::filesystem::path contentRootOf(const World& world) {
    const Engine* engine = world.engine();
    const AssetRegistry* assets = engine ? engine->service<AssetRegistry>() : nullptr;
    return assets ? assets->contentRoot() : std::filesystem::path(build::contentDir);
}

// The states the pass changes, put back afterwards so the 3D renderer finds its own.
class SavedDrawState {
public:
    SavedDrawState()
        : depth_(glIsEnabled(GL_DEPTH_TEST)),
          cull_(glIsEnabled(GL_CULL_FACE)),
          blend_(glIsEnabled(GL_BLEND)),
          scissor_(glIsEnabled(GL_SCISSOR_TEST)) {
        // Colour and alpha factors are read separately because beginPass sets them differently.
        // Viewport, program and buffer bindings are not part of what is saved.
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb_);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb_);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha_);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha_);
    }
    ~SavedDrawState() {
        setEnabled(GL_DEPTH_TEST, depth_);
        setEnabled(GL_CULL_FACE, cull_);
        setEnabled(GL_BLEND, blend_);
        setEnabled(GL_SCISSOR_TEST, scissor_);
        glBlendFuncSeparate(static_cast<GLenum>(srcRgb_), static_cast<GLenum>(dstRgb_), static_cast<GLenum>(srcAlpha_),
                            static_cast<GLenum>(dstAlpha_));
    }
    // A copy would put the same states back a second time, at some later moment.
    SavedDrawState(const SavedDrawState&) = delete;
    SavedDrawState& operator=(const SavedDrawState&) = delete;

private:
    static void setEnabled(GLenum capability, GLboolean on) { on ? glEnable(capability) : glDisable(capability); }
    GLboolean depth_, cull_, blend_, scissor_;
    GLint srcRgb_ = GL_ONE, dstRgb_ = GL_ZERO, srcAlpha_ = GL_ONE, dstAlpha_ = GL_ZERO;
};

}  // namespace

struct UiRenderer::Gpu {
    gl::ShaderProgram program;
    FontAtlas fonts;
    UiTextures textures;
    gl::VertexArray vao = gl::makeVertexArray();
    gl::Buffer vertices = gl::makeBuffer();
    UiMesh mesh;  // kept between frames so its storage is reused

    // Members are initialised in the order they are declared: fonts must stay before textures,
    // which is built from the member's size and coverage.
    Gpu(gl::ShaderProgram p, FontAtlas f)
        : program(std::move(p)), fonts(std::move(f)), textures(fonts.size(), fonts.takeCoverage()) {
        glBindVertexArray(vao.get());
        // The vertex array remembers the buffer bound when each attribute pointer is set, so this
        // runs once. Later glBufferData calls replace the buffer's storage but not its name, and
        // the pointers stay valid. Locations 0, 1 and 2 match the vertex shader's inputs.
        glBindBuffer(GL_ARRAY_BUFFER, vertices.get());
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(UiVertex, color)));
        glBindVertexArray(0);
    }
};

namespace {

// The states and buffers every interface draw uses, set the same way for the frame and the warm-up.
void beginPass(UiRenderer::Gpu& gpu, glm::ivec2 framebufferSize, const std::vector<UiVertex>& vertices) {
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    glDisable(GL_DEPTH_TEST);
    // Quads run bottom-left, top-left, top-right, which is clockwise on an upright element and a
    // back face by GL's default, so culling could drop them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Colours have straight alpha, so the source colour is scaled by it here. The alpha channel
    // takes the source unscaled: 0.5 over an empty 0 leaves 0.5, where GL_SRC_ALPHA would leave
    // 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gpu.program.use();
    gpu.program.set("u_screenSize", glm::vec2(framebufferSize));
    gpu.program.set("u_picture", 0);
    gpu.program.set("u_coverage", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, gpu.textures.coverage());
    // Unit 0 must be the active one from here on, because usePicture binds to whichever unit is
    // active.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gpu.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
}

// A run's picture on unit 0; glyphs and solid quads take their coverage from the atlas.
void usePicture(UiRenderer::Gpu& gpu, const UiPicture& picture, bool text) {
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    gpu.program.set("u_pictureScale", picture.uvScale);
    // The shader compares this with 0.5. For text the picture stays bound but is not sampled.
    gpu.program.set("u_text", text ? 1.0f : 0.0f);
}

// Unit 1 back to no texture, as the other passes expect to find it.
void endPass() {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

}  // namespace

UiRenderer::UiRenderer() : UiRenderer(std::filesystem::path(build::contentDir) / "fonts") {}
UiRenderer::UiRenderer(std::filesystem::path fontFolder) : fontFolder_(std::move(fontFolder)) {}
// Defined here, where Gpu is complete, because the unique_ptr has to be able to delete it.
UiRenderer::~UiRenderer() = default;

bool UiRenderer::init() {
    // Dropped first, so that a failed second init leaves draw doing nothing instead of using the
    // earlier objects.
    gpu_.reset();
    const ShaderDialect dialect = epoxy_is_desktop_gl() ? ShaderDialect::Desktop33 : ShaderDialect::Es30;
    std::string error;
    auto program = gl::ShaderProgram::build(dialect, ui_shaders::vertex, ui_shaders::fragment, "UI", error);
    if (!program) {
        Log::line("UI renderer: ", error);
        return false;
    }
    auto fonts = FontAtlas::load(fontFolder_, shippedFonts, error);
    if (!fonts) {
        Log::line("UI renderer: ", error);
        return false;
    }
    gpu_ = std::make_unique<Gpu>(std::move(*program), std::move(*fonts));
    return true;
}

void UiRenderer::draw(const World& world, glm::ivec2 framebufferSize) {
    // Cleared before the early returns, so a frame that draws nothing reports zeros.
    stats_ = {};
    if (!gpu_ || framebufferSize.x <= 0 || framebufferSize.y <= 0) return;
    Gpu& gpu = *gpu_;
    buildUiMesh(world, glm::vec2(framebufferSize), gpu.fonts, gpu.mesh);
    if (gpu.mesh.empty()) return;

    // Must come before beginPass changes the states; its destructor restores them when draw
    // returns.
    const SavedDrawState saved;
    const auto& vertices = gpu.mesh.vertices();
    beginPass(gpu, framebufferSize, vertices);

    const std::filesystem::path contentRoot = contentRootOf(world);
    for (const UiBatch& batch : gpu.mesh.batches()) {
        // spriteTexture may upload a picture, which binds it to the active unit 0. usePicture
        // binds the run's texture after that, and the atlas on unit 1 is left alone.
        if (batch.sprite)
            usePicture(gpu, gpu.textures.spriteTexture(batch.sprite, contentRoot), false);
        else
            usePicture(gpu, gpu.textures.white(), true);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
        ++stats_.drawCalls;
    }
    // Each quad is six vertices, so 48 vertices count as 8 quads.
    stats_.quads = static_cast<int>(vertices.size() / 6);
    endPass();
    // The mesh holds shared pointers to this frame's sprites until the next build clears it, so
    // the sweep cannot drop a picture that was just drawn.
    gpu.textures.sweep();
}

void UiRenderer::warmUp() {
    if (!gpu_) return;
    Gpu& gpu = *gpu_;
    const SavedDrawState saved;
    // One triangle over the single pixel of a 1x1 viewport.
    const std::vector<UiVertex> cover{
        {{0, 0}, {0, 0}, glm::vec4(1)}, {{2, 0}, {1, 0}, glm::vec4(1)}, {{0, 2}, {0, 1}, glm::vec4(1)}};
    // On a screen of size 1, position 2 maps to 2 / 1 * 2 - 1 = 3 in clip space. The triangle's
    // long edge passes through the pixel's far corner (1, 1), so the pixel's centre at (0.5, 0.5)
    // lies inside.
    beginPass(gpu, {1, 1}, cover);
    // Text and pictures are one pipeline (see ui_textures.h): one draw warms both.
    usePicture(gpu, gpu.textures.white(), true);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    endPass();
}

}  // namespace aegis
