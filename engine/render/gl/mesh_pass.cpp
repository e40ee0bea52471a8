/*
 * Turns lists of draw items into instanced GL draws, for the shadow map and for the lit view, and
 * draws the sky as one triangle. Both mesh passes fill the shared batchKeys, let the batcher group
 * items with equal keys, then send per-instance arrays as uniforms. The shadow pass comes first in
 * a frame, because the lit pass samples its map when the view carries a shadow matrix. The lit
 * pass runs the sky callback between its opaque and translucent items, so it tracks the GL state
 * that the callback may change.
 */
#include "engine/render/gl/mesh_pass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "engine/render/draw_batches.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace aegis::gl {
namespace {

// Unit 0 holds the surface texture, so the shadow map can stay bound here for the whole lit pass.
constexpr GLint ShadowUnit = 1;

struct PointUniformNames {
    const char* position;
    const char* radiance;
    const char* range;
};
#define AEGIS_POINT_UNIFORMS(i) \
    { "uPointPosition[" #i "]", "uPointRadiance[" #i "]", "uPointRange[" #i "]" }
// Written out as literals so that setting a light builds no strings. The list has eight entries: a
// larger MaxPointLights needs more of them, or the extra names would be null.
constexpr PointUniformNames pointUniforms[MaxPointLights] = {
    AEGIS_POINT_UNIFORMS(0), AEGIS_POINT_UNIFORMS(1), AEGIS_POINT_UNIFORMS(2), AEGIS_POINT_UNIFORMS(3),
    AEGIS_POINT_UNIFORMS(4), AEGIS_POINT_UNIFORMS(5), AEGIS_POINT_UNIFORMS(6), AEGIS_POINT_UNIFORMS(7)};
#undef AEGIS_POINT_UNIFORMS

// Closed shapes hide their back faces; planes and level meshes (whose winding comes from whoever
// listed them) show both sides.
bool closedShape(MeshShape shape) { return shape != MeshShape::Plane && shape != MeshShape::Mesh; }

void setCulling(bool on) { on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE); }

constexpr glm::vec3 DefaultAmbient{0.35f, 0.37f, 0.42f};

// Without a sun, black light from straight above is sent, so the sun uniforms never keep values
// from an earlier frame.
SunLight sunOrNone(const FrameLights& lights) {
    return lights.sun.value_or(SunLight{glm::vec3(0, -1, 0), glm::vec3(0.0f)});
}

// The air's colour and the sun, which the lit and the sky programs both use to match fog and haze.
void setAir(ShaderProgram& p, const SunLight& sun, const RenderSettings* settings) {
    // Negated to point towards the sun: light travelling (0, -1, 0) is sent as (0, 1, 0).
    p.set("uSunDirection", -sun.direction);
    p.set("uSunRadiance", sun.radiance);
    p.set("uFogColor", settings ? settings->fogColor : glm::vec3(0.0f));
}

// Squared distances sort in the same order as real ones and spare the square root.
float squaredDistance(const DrawItem& item, const glm::vec3& eye) {
    const glm::vec3 d = item.worldBounds.center() - eye;
    return glm::dot(d, d);
}

}  // namespace

void drawShadowCasters(GlRenderer::State& state, std::vector<DrawItem>& casters, const glm::mat4& shadowMatrix) {
    // Comes before the early return, so it also runs when there are no casters or the depth
    // program is missing.
    state.shadowMap->begin();
    ShaderProgram* depth = casters.empty() ? nullptr : state.depth.get();
    if (!depth) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, by slope and by a constant, so that lit
    // surfaces do not shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    depth->use();
    depth->set("uViewProjection", shadowMatrix);
    state.batchKeys.clear();
    // Depth needs only the shape, so the mesh alone is the key and casters with different textures
    // share a draw.
    for (const DrawItem& item : casters) state.batchKeys.push_back({item.mesh});
    std::array<glm::mat4, MaxInstances> models;
    // Grouping reorders the casters, and batch.first indexes the new order. The MaxInstances cap
    // keeps each batch within the models array.
    for (const DrawBatch& batch : state.batcher.group(casters, state.batchKeys, MaxInstances)) {
        for (std::size_t k = 0; k < batch.count; ++k) models[k] = casters[batch.first + k].model;
        depth->set("uModel", std::span<const glm::mat4>(models.data(), batch.count));
        const GLsizei count = state.meshes.bind(state.library, casters[batch.first].mesh);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
        ++state.stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    state.stats.shadowCasters += static_cast<int>(casters.size());
}

namespace {

// The program's switches as the last batch left them, so a batch sets only what differs.
struct LitSwitches {
    int shadowsOn = -1;
    int textured = -1;
    int groundShade = -1;
    bool culling = true;
    GLuint texture = 0;
};

enum BatchFlag : std::uint32_t { ReceivesShadows = 1, Culled = 2, GroundShaded = 4 };

// The key has to cover whatever drawLitBatch reads from the first item alone, or a batch would
// draw some items with another's switches. Colour, emissive and texture scale are sent per
// instance and stay out. A closed shape that receives a drawn shadow map and is not ground shaded
// gets flags 1 | 2 = 3.
BatchKey litKey(const DrawItem& item, bool shadowMapDrawn) {
    const MeshRenderer& r = *item.renderer;
    std::uint32_t flags = 0;
    if (shadowMapDrawn && r.receiveShadows) flags |= ReceivesShadows;
    if (closedShape(r.shape)) flags |= Culled;
    if (r.groundShaded()) flags |= GroundShaded;
    return {item.mesh, r.drawnTexture().get(), flags};
}

// `count` items of one mesh and one way of drawing, in one instanced call.
void drawLitBatch(GlRenderer::State& state, ShaderProgram& p, const DrawItem* items, std::size_t count,
                  bool shadowMapDrawn, LitSwitches& now) {
    const MeshRenderer& first = *items[0].renderer;
    const int wantShadows = shadowMapDrawn && first.receiveShadows ? 1 : 0;
    if (wantShadows != now.shadowsOn) p.set("uShadowsOn", now.shadowsOn = wantShadows);
    if (closedShape(first.shape) != now.culling) setCulling(now.culling = closedShape(first.shape));
    // Untextured surfaces skip the texture fetch altogether.
    const auto& drawnTexture = first.drawnTexture();
    if ((drawnTexture ? 1 : 0) != now.textured) p.set("uTextured", now.textured = drawnTexture ? 1 : 0);
    // An untextured batch leaves the previous texture bound, so now.texture stays true for the
    // next textured one.
    if (drawnTexture) {
        const GLuint texture = state.textures.textureFor(drawnTexture);
        if (texture != now.texture) glBindTexture(GL_TEXTURE_2D, now.texture = texture);
    }
    if ((first.groundShaded() ? 1 : 0) != now.groundShade)
        p.set("uGroundShade", now.groundShade = first.groundShaded() ? 1 : 0);

    std::array<glm::mat4, MaxInstances> models;
    std::array<glm::mat3, MaxInstances> normals;
    std::array<glm::vec4, MaxInstances> colors;
    std::array<glm::vec3, MaxInstances> emissives;
    std::array<glm::vec2, MaxInstances> surfaces;
    for (std::size_t k = 0; k < count; ++k) {
        const DrawItem& item = items[k];
        const MeshRenderer& r = *item.renderer;
        models[k] = item.model;
        // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1,
        // 1) gives normals a factor of (0.5, 1, 1).
        normals[k] = glm::transpose(glm::inverse(glm::mat3(item.model)));
        colors[k] = r.drawnColor();
        emissives[k] = r.emissive;
        surfaces[k] = {r.drawnTextureScale(), item.worldBounds.min.y};
    }
    // Only the first count elements were filled, so each span stops there.
    p.set("uModel", std::span<const glm::mat4>(models.data(), count));
    p.set("uNormalMatrix", std::span<const glm::mat3>(normals.data(), count));
    p.set("uColor", std::span<const glm::vec4>(colors.data(), count));
    p.set("uEmissive", std::span<const glm::vec3>(emissives.data(), count));
    p.set("uSurface", std::span<const glm::vec2>(surfaces.data(), count));
    const GLsizei indices = state.meshes.bind(state.library, items[0].mesh);
    glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++state.stats.drawCalls;
}

}  // namespace

void drawLit(GlRenderer::State& state, std::vector<DrawItem>& items, const LitView& view, const FrameLights& lights,
             const RenderSettings* settings, const std::function<void()>& afterOpaque) {
    // Nothing to draw needs no program: the start-up scene's cameras only clear.
    ShaderProgram* program = items.empty() ? nullptr : state.lit.get();
    // The callback still runs, so the sky appears even with no meshes to draw or no lit program.
    if (!program) {
        if (afterOpaque) afterOpaque();
        return;
    }
    ShaderProgram& p = *program;
    p.use();
    p.set("uViewProjection", view.viewProjection);
    p.set("uCameraPosition", view.eye);
    p.set("uTexture", 0);
    p.set("uShadowMap", ShadowUnit);
    // Hemispheric ambient: fuller from the sky above, dimmer and warmer bounced off the ground.
    const glm::vec3 ambient = settings ? settings->ambientColor : DefaultAmbient;
    // Without settings, the default red of 0.35 becomes 0.4375 from above and 0.2625 from below.
    p.set("uAmbientSky", ambient * 1.25f + (settings ? settings->skyTopColor * 0.1f : glm::vec3(0.0f)));
    p.set("uAmbientGround", ambient * 0.75f + (settings ? settings->skyBottomColor * 0.15f : glm::vec3(0.0f)));
    const bool fog = settings && settings->fogEnabled;
    p.set("uFogOn", fog ? 1 : 0);
    if (fog) {
        p.set("uFogStart", settings->fogStart);
        p.set("uFogEnd", settings->fogEnd);
    }
    const SunLight sun = sunOrNone(lights);
    setAir(p, sun, settings);
    p.set("uShadowBias", sun.shadowBias);
    p.set("uShadowMatrix", view.shadowMatrix.value_or(glm::mat4(1.0f)));
    // Without a map the sampler still needs a depth texture bound: a 1x1 one is made on first use.
    const gl::ShadowMap& map = state.shadowMap ? *state.shadowMap : state.shadowMap.emplace(1);
    p.set("uShadowTexel", glm::vec2(1.0f / static_cast<float>(map.size())));
    // Unit 0 is made active again afterwards, because the later surface texture binds go to
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, map.depthTexture());
    glActiveTexture(GL_TEXTURE0);

    const auto pointCount = static_cast<int>(lights.points.size());
    p.set("uPointCount", pointCount);
    for (int i = 0; i < pointCount && i < MaxPointLights; ++i) {
        p.set(pointUniforms[i].position, lights.points[i].position);
        p.set(pointUniforms[i].radiance, lights.points[i].radiance);
        p.set(pointUniforms[i].range, lights.points[i].range);
    }

    state.stats.meshesDrawn += static_cast<int>(items.size());
    // The cut is at 0.999, so an alpha of 0.9995 still counts as opaque while 0.5 is blended.
    auto translucentStart = std::partition(items.begin(), items.end(),
                                           [](const DrawItem& d) { return d.renderer->drawnColor().a >= 0.999f; });
    const auto nearer = [&view](const DrawItem& a, const DrawItem& b) {
        return squaredDistance(a, view.eye) < squaredDistance(b, view.eye);
    };
    std::sort(items.begin(), translucentStart, nearer);
    // The swapped arguments put the farthest first, as blending over what lies behind requires.
    std::sort(translucentStart, items.end(), [&nearer](const DrawItem& a, const DrawItem& b) { return nearer(b, a); });
    // See-through ones are blended in their own order, one at a time; the opaque ones are grouped.
    state.translucent.assign(translucentStart, items.end());
    items.erase(translucentStart, items.end());
    const bool shadowMapDrawn = view.shadowMatrix.has_value();
    state.batchKeys.clear();
    for (const DrawItem& item : items) state.batchKeys.push_back(litKey(item, shadowMapDrawn));

    LitSwitches now;
    // These two calls make GL agree with the starting values in LitSwitches; otherwise the first
    // batch could skip a change it needs.
    glEnable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const DrawBatch& batch : state.batcher.group(items, state.batchKeys, MaxInstances))
        drawLitBatch(state, p, &items[batch.first], batch.count, shadowMapDrawn, now);
    if (afterOpaque) {
        afterOpaque();
        // The callback may switch program, texture and culling, as drawSky does with program and
        // culling. Putting them back makes the record in now true again for the translucent
        // batches.
        p.use();
        glBindTexture(GL_TEXTURE_2D, now.texture);
        setCulling(now.culling);
    }
    if (!state.translucent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Translucent items are still tested against opaque depth but write none, so one cannot
        // cut out another.
        glDepthMask(GL_FALSE);
        // One item per call keeps the far to near order, which grouping by mesh could break.
        for (const DrawItem& item : state.translucent) drawLitBatch(state, p, &item, 1, shadowMapDrawn, now);
    }
    // Reset even when nothing was blended. Depth writes matter beyond this pass, since glClear
    // leaves depth untouched while they are off.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void drawSky(GlRenderer::State& state, const glm::mat4& viewProjection, const glm::vec3& eye,
             const RenderSettings& settings, const FrameLights& lights) {
    ShaderProgram* program = state.sky.get();
    if (!program) return;
    ShaderProgram& sky = *program;
    // The sky lies at the far plane, where cleared depth is equal to its own, so a strict
    // less-than test would reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky.use();
    setAir(sky, sunOrNone(lights), &settings);
    sky.set("uHaze", settings.fogEnabled ? 1.0f : 0.0f);
    sky.set("uSunDisc", lights.sun ? 1.0f : 0.0f);
    sky.set("uInverseViewProjection", glm::inverse(viewProjection));
    sky.set("uCameraPosition", eye);
    sky.set("uTop", settings.skyTopColor);
    sky.set("uHorizon", settings.skyHorizonColor);
    sky.set("uBottom", settings.skyBottomColor);
    // The triangle reads no buffers, but a core profile still wants a vertex array bound for the
    // draw.
    glBindVertexArray(state.emptyVertexArray.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++state.stats.drawCalls;
    // Culling stays off and the depth test stays at GL_LEQUAL; drawLit restores its own culling
    // after the callback.
    glDepthMask(GL_TRUE);
}

}  // namespace aegis::gl
