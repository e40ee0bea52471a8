#include "engine/render/gl/camera_pass.h"

#include <algorithm>
#include <functional>

#include <epoxy/gl.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/mesh_pass.h"
#include "engine/render/render_settings.h"
#include "engine/render/shadow_fit.h"
#include "engine/render/software_rasteriser.h"

namespace aegis::gl {
namespace {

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

// The billboard program is built only once there is an effect to draw.
int drawBillboards(GlRenderer::State& s, const std::vector<const BillboardEffect*>& effects,
                   const BillboardView& view) {
    if (effects.empty()) return 0;
    ShaderProgram* program = s.billboard.get();
    return program ? s.billboards.draw(effects, view, *program) : 0;
}

// Round shapes whose outline moves by less than half a pixel with fewer sides: a figure across the
// yard draws its head and joints with a third of the triangles and looks the same.
OutlineTolerance withinAPixel(const glm::mat4& projection, const glm::vec3& eye, glm::ivec2 size) {
    constexpr float PixelShare = 0.5f;
    // One pixel at one metre away, in metres: the view is 2 / projection[1][1] high there.
    const float pixel = 2.0f / (projection[1][1] * static_cast<float>(std::max(size.y, 1)));
    return {0.0f, PixelShare * pixel, eye};
}

}  // namespace

void clearTarget(const Camera& camera) {
    if (camera.clearDepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    const glm::vec4 c = glm::clamp(camera.clearColor, glm::vec4(0.0f), glm::vec4(1.0f));
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void drawCamera(GlRenderer::State& s, const SceneSnapshot& scene, const Camera& camera, GLuint frame, glm::ivec2 size) {
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const GameObject& eyeObject = camera.gameObject();
    const glm::vec3 eye = eyeObject.position();
    const glm::mat4 view = camera.viewMatrix();
    const glm::mat4 projection = camera.projectionMatrix(aspect);
    const glm::mat4 viewProjection = projection * view;
    const FrameLights lights = selectLights(scene.lights, eye, gl::MaxPointLights);
    const int worldMask = camera.cullingMask & ~camera.weaponLayerMask;
    // Set here, not left from whatever drew last: the warm-up's draws must match the frame's.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    LitView lit{viewProjection, eye, std::nullopt};
    if (lights.sun && lights.sun->castShadows &&
        shadowMapReady(s, shadowMapSizeFor(lights.sun->shadowMapSize, s.softwareRasteriser))) {
        const glm::mat4 shadow = fitShadowMatrix(lights.sun->direction, eye, eyeObject.forward(),
                                                 lights.sun->shadowDistance, s.shadowMap->size());
        s.casters.clear();
        CullCounts ignored;
        // A quarter of a texel is far below what the map can show of a round outline.
        const OutlineTolerance withinTheMap{0.25f * shadowTexelSize(lights.sun->shadowDistance, s.shadowMap->size()),
                                            0.0f, eye};
        collectVisible(scene.meshes, s.library, Frustum(shadow), worldMask, true, s.casters, ignored, withinTheMap);
        drawShadowCasters(s, s.casters, shadow);
        lit.shadowMatrix = shadow;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glViewport(0, 0, size.x, size.y);
    clearTarget(camera);

    CullCounts counts;
    s.opaque.clear();
    collectVisible(scene.meshes, s.library, Frustum(viewProjection), worldMask, false, s.opaque, counts,
                   withinAPixel(projection, eye, size));
    std::function<void()> sky;
    if (scene.settings && camera.drawSky && !camera.clearDepthOnly)
        sky = [&] { drawSky(s, viewProjection, eye, *scene.settings, lights); };
    drawLit(s, s.opaque, lit, lights, scene.settings, sky);

    const glm::mat4 cameraToWorld = eyeObject.localToWorld();
    const BillboardView billboardView{viewProjection, eye, glm::normalize(glm::vec3(cameraToWorld[0])),
                                      glm::normalize(glm::vec3(cameraToWorld[1])), eyeObject.forward()};
    s.stats.billboards += drawBillboards(s, billboardsOn(scene.billboards, worldMask), billboardView);

    if (camera.weaponLayerMask != 0) {
        // The weapon never sinks into a wall it is pushed against: the world's depth is forgotten.
        glClear(GL_DEPTH_BUFFER_BIT);
        const glm::mat4 weaponViewProjection = camera.weaponProjectionMatrix(aspect) * view;
        s.opaque.clear();
        collectVisible(scene.meshes, s.library, Frustum(weaponViewProjection),
                       camera.cullingMask & camera.weaponLayerMask, false, s.opaque, counts);
        LitView weaponView = lit;
        weaponView.viewProjection = weaponViewProjection;
        drawLit(s, s.opaque, weaponView, lights, scene.settings);
        BillboardView weaponBillboards = billboardView;
        weaponBillboards.viewProjection = weaponViewProjection;
        s.stats.billboards += drawBillboards(
            s, billboardsOn(scene.billboards, camera.cullingMask & camera.weaponLayerMask), weaponBillboards);
    }
    s.stats.meshesCulled += counts.culled;
}

}  // namespace aegis::gl
