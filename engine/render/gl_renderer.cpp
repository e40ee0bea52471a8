#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <chrono>

#include <epoxy/gl.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/camera_frame_readback.h"
#include "engine/render/gl/camera_pass.h"
#include "engine/render/gl/renderer_state.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/resolution_scale.h"
#include "engine/render/software_rasteriser.h"

namespace aegis {
namespace {

// Every mesh and texture of the world goes to the GPU in the frame its renderer joins the world
// (the loading frame, or a spawn), not in the frame it first comes into view: turning to face a
// new part of a level pays for no uploads. Walked again only when the number of renderers changes;
// one that slips past is still uploaded when first drawn.
void uploadWhatJoined(GlRenderer::State& s, const SceneSnapshot& scene) {
    if (scene.meshes.size() == s.renderersUploaded) return;
    s.renderersUploaded = scene.meshes.size();
    for (const MeshRenderer* r : scene.meshes) {
        s.meshes.bind(s.library, s.library.meshFor(*r));
        if (r->drawnTexture()) s.textures.textureFor(r->drawnTexture());
    }
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    const bool desktop = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        error = std::string("the GL context is version ") + std::to_string(version / 10) + "." +
                std::to_string(version % 10) + (desktop ? "; OpenGL 3.3 is needed" : "; OpenGL ES 3.0 is needed");
        return nullptr;
    }
    const auto* driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = isSoftwareRasteriser(driver ? driver : "");
    // Only the interface's program is built now (by its pass); the others wait for the warm-up or
    // their first use, so the first frame comes sooner.
    auto state = std::make_unique<State>(desktop ? ShaderDialect::Desktop33 : ShaderDialect::Es30, software);
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(state)));
}

GlRenderer::GlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}

GlRenderer::~GlRenderer() = default;

RenderStats GlRenderer::lastStats() const { return state_->stats; }

namespace {

// The pixels of `target`, rows from the top.
CapturedFrame readFramebuffer(GLuint target, glm::ivec2 size) {
    CapturedFrame frame;
    if (size.x <= 0 || size.y <= 0) return frame;
    frame.width = size.x;
    frame.height = size.y;
    const std::size_t row = static_cast<std::size_t>(frame.width) * 4u;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(frame.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    for (int y = 0; y < frame.height; ++y)
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(frame.height - 1 - y)), row,
            frame.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return frame;
}

}  // namespace

void GlRenderer::finishWarmup() {
    State& s = *state_;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    s.target = static_cast<GLuint>(target);
    s.warmup.finish(s);
}

bool GlRenderer::warmedUp() const { return state_->warmup.done(); }

void GlRenderer::setWarmupBudget(std::chrono::steady_clock::duration budget) { state_->warmupBudget = budget; }

namespace {

// While a scene loads (the loading screen is up) the warm-up is finished, so the scene's first frame
// compiles nothing; otherwise a frame that drew quickly leaves time for a step or two.
void warmBetweenFrames(GlRenderer::State& s, const World& world) {
    if (s.warmup.done()) return;
    Engine* engine = world.engine();
    if (engine && engine->scenes().loadPending())
        s.warmup.finish(s);
    else if (s.framesDrawn > 0 && s.lastDrawTime < s.warmupBudget)
        s.warmup.run(s, s.warmupBudget - s.lastDrawTime);
}

}  // namespace

void GlRenderer::renderFrame(World& world, glm::ivec2 size) {
    State& s = *state_;
    s.stats = {};
    if (size.x <= 0 || size.y <= 0) return;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    s.target = static_cast<GLuint>(target);
    s.lastSize = size;
    warmBetweenFrames(s, world);
    s.stats = {};
    const auto drawStart = std::chrono::steady_clock::now();
    // Below full scale the world is drawn into a smaller target, stretched over the frame after.
    const glm::ivec2 scaledSize = gl::scaledWorldSize(size, resolutionScale_ ? resolutionScale_->scale() : 1.0f);
    const bool scaled = scaledSize != size && s.worldTarget.prepare(scaledSize);
    const GLuint worldFrame = scaled ? s.worldTarget.framebuffer() : s.target;
    const glm::ivec2 worldSize = scaled ? scaledSize : size;
    s.stats.resolutionScale = static_cast<float>(worldSize.y) / static_cast<float>(size.y);

    const SceneSnapshot scene = gatherScene(world);
    // While every camera is a backdrop still waiting for its pipelines nothing of the world is drawn,
    // and its uploads (whose mipmaps compile pipelines of their own) wait with it.
    const bool worldWaits =
        !scene.cameras.empty() && !s.warmup.worldReady() &&
        std::all_of(scene.cameras.begin(), scene.cameras.end(), [](const Camera* c) { return c->backdrop; });
    if (!worldWaits) uploadWhatJoined(s, scene);
    glBindFramebuffer(GL_FRAMEBUFFER, worldFrame);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, worldSize.x, worldSize.y);
    if (scene.cameras.empty()) {
        if (!s.warnedNoCamera) Log::line("Renderer: no active camera; the frame is left black");
        s.warnedNoCamera = true;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    for (const Camera* camera : scene.cameras) {
        // A backdrop waits for the world's pipelines: until then its clear colour stands in.
        if (camera->backdrop && !s.warmup.worldReady()) {
            glBindFramebuffer(GL_FRAMEBUFFER, worldFrame);
            glViewport(0, 0, worldSize.x, worldSize.y);
            gl::clearTarget(*camera);
            continue;
        }
        gl::drawCamera(s, scene, *camera, worldFrame, worldSize);
    }

    if (scaled) s.worldTarget.stretchOnto(s.target, size);
    glBindFramebuffer(GL_FRAMEBUFFER, s.target);
    glViewport(0, 0, size.x, size.y);
    // The cameras' picture, without the interface that is drawn over it next.
    if (cameraReadback_ && cameraReadback_->pending()) cameraReadback_->deliver(readFramebuffer(s.target, size));
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    s.ui.draw(world, size);
    s.textures.sweep();
    s.lastDrawTime = std::chrono::steady_clock::now() - drawStart;
    ++s.framesDrawn;
}

CapturedFrame GlRenderer::captureFrame() { return readFramebuffer(state_->target, state_->lastSize); }

}  // namespace aegis
