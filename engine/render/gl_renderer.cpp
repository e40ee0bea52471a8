#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <functional>

#include <epoxy/gl.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/camera_frame_readback.h"
#include "engine/render/gl/mesh_pass.h"
#include "engine/render/gl/renderer_state.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/resolution_scale.h"
#include "engine/render/shadow_fit.h"
#include "engine/render/software_rasteriser.h"

namespace aegis {
namespace {

std::optional<gl::ShaderProgram> buildProgram(ShaderDialect dialect, const char* vertex, const char* fragment,
                                              const char* label, std::string& error) {
    return gl::ShaderProgram::build(dialect, vertex, fragment, label, error);
}

void clearTarget(const Camera& camera) {
    if (camera.clearDepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    const glm::vec4 c = glm::clamp(camera.clearColor, glm::vec4(0.0f), glm::vec4(1.0f));
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The shadow map at the size the sun asks for, made anew when that changes; false (logged once per
// size) when the driver cannot make one.
bool shadowMapReady(GlRenderer::State& s, int size) {
    if (!s.shadowMap || s.shadowMap->size() != size) {
        s.shadowMap.emplace(size);
        if (!s.shadowMap->complete())
            Log::line("Renderer: a shadow map of ", size, " texels could not be made; drawing without shadows");
    }
    return s.shadowMap->complete();
}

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
        error = std::string("the GL context is version ") + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                (desktop ? "; OpenGL 3.3 is needed" : "; OpenGL ES 3.0 is needed");
        return nullptr;
    }
    const ShaderDialect dialect = desktop ? ShaderDialect::Desktop33 : ShaderDialect::Es30;
    const auto* driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = isSoftwareRasteriser(driver ? driver : "");
    auto lit = buildProgram(dialect, gl::litVertexShader, software ? gl::oneShadowTapLitFragmentShader : gl::litFragmentShader,
                            "lit", error);
    if (!lit) return nullptr;
    auto depth = buildProgram(dialect, gl::depthVertexShader, gl::depthFragmentShader, "shadow", error);
    if (!depth) return nullptr;
    auto sky = buildProgram(dialect, gl::skyVertexShader, gl::skyFragmentShader, "sky", error);
    if (!sky) return nullptr;
    auto billboard = buildProgram(dialect, gl::billboardVertexShader, gl::billboardFragmentShader, "billboard", error);
    if (!billboard) return nullptr;
    auto state = std::make_unique<State>(dialect, std::move(*lit), std::move(*depth), std::move(*sky), std::move(*billboard));
    state->softwareRasteriser = software;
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
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(frame.height - 1 - y)),
                    row, frame.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return frame;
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
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    // Below full scale the world is drawn into a smaller target, stretched over the frame after.
    const glm::ivec2 scaledSize = gl::scaledWorldSize(size, resolutionScale_ ? resolutionScale_->scale() : 1.0f);
    const bool scaled = scaledSize != size && s.worldTarget.prepare(scaledSize);
    const GLuint worldFrame = scaled ? s.worldTarget.framebuffer() : s.target;
    const glm::ivec2 worldSize = scaled ? scaledSize : size;
    s.stats.resolutionScale = static_cast<float>(worldSize.y) / static_cast<float>(size.y);

    const SceneSnapshot scene = gatherScene(world);
    uploadWhatJoined(s, scene);
    glBindFramebuffer(GL_FRAMEBUFFER, worldFrame);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glViewport(0, 0, worldSize.x, worldSize.y);
    if (scene.cameras.empty()) {
        if (!s.warnedNoCamera) Log::line("Renderer: no active camera; the frame is left black");
        s.warnedNoCamera = true;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    for (const Camera* camera : scene.cameras) {
        const GameObject& eyeObject = camera->gameObject();
        const glm::vec3 eye = eyeObject.position();
        const glm::mat4 view = camera->viewMatrix();
        const glm::mat4 viewProjection = camera->projectionMatrix(aspect) * view;
        const FrameLights lights = selectLights(scene.lights, eye, gl::MaxPointLights);
        const int worldMask = camera->cullingMask & ~camera->weaponLayerMask;

        gl::LitView lit{viewProjection, eye, std::nullopt};
        if (lights.sun && lights.sun->castShadows &&
            shadowMapReady(s, shadowMapSizeFor(lights.sun->shadowMapSize, s.softwareRasteriser))) {
            const glm::mat4 shadow = fitShadowMatrix(lights.sun->direction, eye, eyeObject.forward(),
                                                     lights.sun->shadowDistance, s.shadowMap->size());
            std::vector<DrawItem> casters;
            CullCounts ignored;
            collectVisible(scene.meshes, s.library, Frustum(shadow), worldMask, true, casters, ignored);
            gl::drawShadowCasters(s, casters, shadow);
            lit.shadowMatrix = shadow;
        }

        glBindFramebuffer(GL_FRAMEBUFFER, worldFrame);
        glViewport(0, 0, worldSize.x, worldSize.y);
        clearTarget(*camera);

        CullCounts counts;
        s.opaque.clear();
        collectVisible(scene.meshes, s.library, Frustum(viewProjection), worldMask, false, s.opaque, counts);
        std::function<void()> sky;
        if (scene.settings && camera->drawSky && !camera->clearDepthOnly)
            sky = [&] { gl::drawSky(s, viewProjection, eye, *scene.settings, lights); };
        gl::drawLit(s, s.opaque, lit, lights, scene.settings, sky);

        const glm::mat4 cameraToWorld = eyeObject.localToWorld();
        const gl::BillboardView billboardView{viewProjection, eye, glm::normalize(glm::vec3(cameraToWorld[0])),
                                              glm::normalize(glm::vec3(cameraToWorld[1])), eyeObject.forward()};
        s.stats.billboards += s.billboards.draw(billboardsOn(scene.billboards, worldMask), billboardView, s.billboard);

        if (camera->weaponLayerMask != 0) {
            // The weapon never sinks into a wall it is pushed against: the world's depth is forgotten.
            glClear(GL_DEPTH_BUFFER_BIT);
            const glm::mat4 weaponViewProjection = camera->weaponProjectionMatrix(aspect) * view;
            s.opaque.clear();
            collectVisible(scene.meshes, s.library, Frustum(weaponViewProjection),
                           camera->cullingMask & camera->weaponLayerMask, false, s.opaque, counts);
            gl::LitView weaponView = lit;
            weaponView.viewProjection = weaponViewProjection;
            gl::drawLit(s, s.opaque, weaponView, lights, scene.settings);
            gl::BillboardView weaponBillboards = billboardView;
            weaponBillboards.viewProjection = weaponViewProjection;
            s.stats.billboards += s.billboards.draw(billboardsOn(scene.billboards, camera->cullingMask & camera->weaponLayerMask),
                                                    weaponBillboards, s.billboard);
        }
        s.stats.meshesCulled += counts.culled;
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
}

CapturedFrame GlRenderer::captureFrame() { return readFramebuffer(state_->target, state_->lastSize); }

}  // namespace aegis
