/*
 * Runs a fixed table of small steps that build the renderer's programs and then draw sample
 * objects through the ordinary camera pass at a size of one pixel. A private set of game objects
 * supplies the samples, and each drawing step of the world wraps a few of them in a scene
 * snapshot. The index of the next step is the only progress kept: run advances it within a time
 * budget, finish takes it to the end, and both then clear the pixel that was drawn on.
 */
#include "engine/render/gl/pipeline_warmup.h"

#include <array>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/game_object.h"
#include "engine/physics/layers.h"
#include "engine/render/billboard_effect.h"
#include "engine/render/camera.h"
#include "engine/render/gl/camera_pass.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace aegis::gl {
namespace {

// The highest layer. The sample camera's weapon mask is built from the same constant, so the
// weapon samples and the mask agree.
constexpr int weaponLayer = LayerCount - 1;

std::shared_ptr<Texture> checkerTexture() {
    // Four texels a side, like every level texture a power of two, so it is mipmapped the same way.
    std::vector<std::uint8_t> rgba;
    // Sixteen texels of four bytes make the 64 bytes a 4 by 4 RGBA texture needs.
    for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i % 2 ? 200 : 90), 120, 80, 255});
    return std::make_shared<Texture>("warm-up", glm::ivec2(4, 4), std::move(rgba));
}

}  // namespace

// One of everything the world passes draw, on objects of no scene: they are handed to the camera
// pass a few at a time.
struct PipelineWarmup::Set {
    // Owns the samples; the raw pointers below refer to components on these objects and last only
    // as long as they do.
    std::vector<std::unique_ptr<GameObject>> objects;
    const Camera* camera = nullptr;
    const Light* sun = nullptr;
    const Light* lamp = nullptr;
    const RenderSettings* settings = nullptr;
    const MeshRenderer* textured = nullptr;
    const MeshRenderer* plain = nullptr;
    const MeshRenderer* seeThrough = nullptr;
    const MeshRenderer* weaponPiece = nullptr;
    const BillboardEffect* smoke = nullptr;
    const BillboardEffect* flash = nullptr;
    const BillboardEffect* weaponFlash = nullptr;

    GameObject& object(const char* name, glm::vec3 position, int layer = 0) {
        objects.push_back(std::make_unique<GameObject>(name));
        // This reference survives later additions: a growing vector moves the owning pointers, not
        // the objects.
        GameObject& o = *objects.back();
        o.setLocalPosition(position);
        o.setLayer(layer);
        return o;
    }

    // The camera sits at the origin and the drawn samples lie along negative z, from 0.5 to 3
    // units away.
    Set() {
        Camera& eye = object("camera", {0, 0, 0}).addComponent<Camera>();
        eye.weaponLayerMask = layerBit(weaponLayer);
        camera = &eye;
        GameObject& sunObject = object("sun", {0, 10, 0});
        sunObject.setLocalEulerAngles({-60, 20, 0});
        sun = &sunObject.addComponent<Light>();
        Light& point = object("lamp", {0, 1, -2}).addComponent<Light>();
        point.type = LightType::Point;
        lamp = &point;
        settings = &object("settings", {0, 0, 0}).addComponent<RenderSettings>();

        MeshRenderer& box = object("textured", {0, 0, -3}).addComponent<MeshRenderer>();
        box.texture = checkerTexture();
        textured = &box;
        GameObject& planeObject = object("plain", {0, 0, -3});
        planeObject.setLocalEulerAngles({90, 0, 0});  // facing the camera
        MeshRenderer& plane = planeObject.addComponent<MeshRenderer>();
        plane.shape = MeshShape::Plane;
        plain = &plane;
        MeshRenderer& glass = object("see-through", {0, 0, -3}).addComponent<MeshRenderer>();
        // Well under the 0.999 cut in drawLit, so this box takes the blended path.
        glass.color.a = 0.5f;
        seeThrough = &glass;
        weaponPiece = &object("weapon", {0, 0, -1.0f}, weaponLayer).addComponent<MeshRenderer>();

        BillboardEffect& puff = object("smoke", {0, 0, -2}).addComponent<BillboardEffect>();
        puff.blend = BillboardBlend::Alpha;
        puff.lifetime = 0.0f;
        smoke = &puff;
        BillboardEffect& glow = object("flash", {0, 0, -2}).addComponent<BillboardEffect>();
        glow.lifetime = 0.0f;
        flash = &glow;
        BillboardEffect& muzzle = object("muzzle", {0, 0, -0.5f}, weaponLayer).addComponent<BillboardEffect>();
        muzzle.lifetime = 0.0f;
        weaponFlash = &muzzle;
    }

    // The sun and the lamp light everything drawn; the settings only come with the sky.
    SceneSnapshot scene(std::vector<const MeshRenderer*> meshes, std::vector<const BillboardEffect*> billboards = {},
                        bool withSky = false) const {
        // The snapshot holds plain pointers into this set, so it must not outlive it.
        SceneSnapshot s;
        s.cameras = {camera};
        s.lights = {sun, lamp};
        // Null settings make the lit pass use its default ambient and leave fog off.
        s.settings = withSky ? settings : nullptr;
        s.meshes = std::move(meshes);
        s.billboards = std::move(billboards);
        return s;
    }
};

namespace {

using Step = void (*)(GlRenderer::State&, const PipelineWarmup::Set&);

void draw(GlRenderer::State& state, const SceneSnapshot& scene) {
    // Uses the renderer's own camera pass, so the samples go through the same programs and GL
    // state as real frames.
    drawCamera(state, scene, *scene.cameras.front(), state.target, {1, 1});
}

// Programs first (the cheaper half of the work), then each kind of draw: the shadow pass and a
// textured closed mesh, a two-sided plain one, a blended one, the sky, both kinds of effect, the
// weapon pass; last the interface's pictures.
constexpr std::array<Step, 11> steps{
    [](GlRenderer::State& s, const PipelineWarmup::Set&) { s.lit.get(); },
    [](GlRenderer::State& s, const PipelineWarmup::Set&) { s.depth.get(); },
    [](GlRenderer::State& s, const PipelineWarmup::Set&) { s.sky.get(); },
    [](GlRenderer::State& s, const PipelineWarmup::Set&) { s.billboard.get(); },
    [](GlRenderer::State& s, const PipelineWarmup::Set& set) { draw(s, set.scene({set.textured})); },
    [](GlRenderer::State& s, const PipelineWarmup::Set& set) { draw(s, set.scene({set.plain})); },
    [](GlRenderer::State& s, const PipelineWarmup::Set& set) { draw(s, set.scene({set.seeThrough})); },
    [](GlRenderer::State& s, const PipelineWarmup::Set& set) { draw(s, set.scene({}, {}, true)); },
    [](GlRenderer::State& s, const PipelineWarmup::Set& set) {
        draw(s, set.scene({}, {set.smoke, set.flash}));
    },
    [](GlRenderer::State& s, const PipelineWarmup::Set& set) {
        // Both samples are on the weapon layer, which the camera's mask singles out.
        draw(s, set.scene({set.weaponPiece}, {set.weaponFlash}));
    },
    [](GlRenderer::State& s, const PipelineWarmup::Set&) { s.ui.warmUp(); },
};
// Counts all steps but the last, 11 - 1 = 10, so the interface step has to stay at the end of the
// table.
constexpr std::size_t worldSteps = steps.size() - 1;

// The warm-up's pixel goes back to black, and the depth there to the far plane.
void clearWarmupPixel(GLuint target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glEnable(GL_SCISSOR_TEST);
    // The scissor confines the clear to the bottom-left pixel and is switched off again below, or
    // later clears would be cut down to it too.
    glScissor(0, 0, 1, 1);
    glClearColor(0, 0, 0, 1);
    // glClear skips depth while depth writes are off, so they are turned on first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

PipelineWarmup::PipelineWarmup() : set_(std::make_unique<Set>()) {}
// Defined here because the unique_ptr needs the complete Set to delete it, and the header only
// declares that type.
PipelineWarmup::~PipelineWarmup() = default;

bool PipelineWarmup::done() const { return next_ >= steps.size(); }
bool PipelineWarmup::worldReady() const { return next_ >= worldSteps; }

void PipelineWarmup::step(GlRenderer::State& state) {
    if (done()) return;
    // The index moves on before the step runs, so each step is started once.
    steps[next_++](state, *set_);
}

void PipelineWarmup::run(GlRenderer::State& state, std::chrono::steady_clock::duration budget) {
    if (done()) return;
    const auto start = std::chrono::steady_clock::now();
    // The clock is read between steps and never interrupts one. With a budget of 12 ms and steps
    // of 10 ms, two run and take 20 ms; a zero budget still runs one.
    do step(state);
    while (!done() && std::chrono::steady_clock::now() - start < budget);
    clearWarmupPixel(state.target);
}

void PipelineWarmup::finish(GlRenderer::State& state) {
    // Returns before any GL call once all steps are taken, so the pixel is not cleared again.
    if (done()) return;
    while (!done()) step(state);
    clearWarmupPixel(state.target);
}

}  // namespace aegis::gl
