// Frames of a busy level drawn by the GL renderer at 1280x720 offscreen: a yard of a few hundred
// crates and walls, ten soldiers, a sun with shadows, fog, sky and a spread of effects. Reports
// frames per second and the median and 99th-percentile frame time (the frame waits for the GPU,
// so the time is the whole frame). Without a GL context it says so and measures nothing.
#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_gl_context.h"
#include "tests/render/sample_scene.h"

namespace {

using namespace aegis;
using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 FrameSize{1280, 720};
constexpr int CrateCount = 300;
constexpr int FigureCount = 10;
constexpr int EffectCount = 40;

void buildBusyYard(World& world) {
    using namespace aegis::testing;
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> across(-60.0f, 60.0f), extent(0.6f, 3.0f), turn(0.0f, 360.0f);
    addOutdoorLook(world);
    addSun(world, {-50, -35, 0});
    addCamera(world, {0, 1.7f, 30}, {-5, 0, 0});
    addShape(world, "Floor", MeshShape::Box, {0, -0.1f, 0}, {140, 0.2f, 140}, {0.45f, 0.47f, 0.42f, 1});
    for (int i = 0; i < CrateCount; ++i) {
        const glm::vec3 size(extent(random), extent(random), extent(random));
        MeshRenderer& crate = addShape(world, "Crate", MeshShape::Box, {across(random), size.y * 0.5f, across(random)}, size,
                                       {0.55f, 0.4f, 0.22f, 1});
        crate.gameObject().setEulerAngles({0, turn(random), 0});
    }
    for (int i = 0; i < 8; ++i)
        addShape(world, "Ramp", MeshShape::Ramp, {across(random), 0, across(random)}, {3, 1.5f, 5}, {0.6f, 0.6f, 0.56f, 1});
    for (int i = 0; i < FigureCount; ++i)
        addFigure(world, "Soldier", {-12.0f + 2.6f * static_cast<float>(i), 0, 18}, 180.0f + turn(random) * 0.2f,
                  {0.3f, 0.36f, 0.24f, 1});
    for (int i = 0; i < EffectCount; ++i) {
        GameObject& o = world.createObject("Effect");
        o.setPosition({across(random) * 0.3f, 1.0f + extent(random), 10.0f + across(random) * 0.1f});
        BillboardEffect& e = o.addComponent<BillboardEffect>();
        e.lifetime = 0.0f;
        e.kind = i % 3 == 0 ? BillboardKind::Smoke : i % 3 == 1 ? BillboardKind::Fire : BillboardKind::Tracer;
        e.blend = e.kind == BillboardKind::Smoke ? BillboardBlend::Alpha : BillboardBlend::Additive;
        e.startSize = 1.2f;
        e.tracerEnd = o.position() + glm::vec3(8, 0, -20);
    }
}

void RenderBusyYard(benchmark::State& state) {
    Log::setEcho(false);
    std::string error;
    auto context = OffscreenGlContext::create(FrameSize, error);
    if (!context) {
        state.SkipWithError(("no GL context, nothing measured: " + error).c_str());
        return;
    }
    auto renderer = GlRenderer::create(error);
    if (!renderer) {
        state.SkipWithError(("the GL renderer could not start: " + error).c_str());
        return;
    }
    Engine engine;
    buildBusyYard(engine.world());
    GameObject& camera = *engine.world().find("Main Camera");
    std::vector<double> milliseconds;
    float yaw = 0.0f;
    for (auto _ : state) {
        camera.setEulerAngles({-5, yaw += 0.5f, 0});  // turning, so culling and shadows change every frame
        const auto start = Clock::now();
        context->bindFramebuffer();
        renderer->renderFrame(engine.world(), FrameSize);
        context->finish();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    if (milliseconds.empty()) return;
    const double median = milliseconds[milliseconds.size() / 2];
    const double p99 = milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * 99 / 100)];
    double total = 0.0;
    for (double m : milliseconds) total += m;
    state.counters["fps"] = 1000.0 * static_cast<double>(milliseconds.size()) / total;
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    const RenderStats stats = renderer->lastStats();
    state.counters["meshes_drawn"] = stats.meshesDrawn;
    state.counters["meshes_culled"] = stats.meshesCulled;
    state.counters["draw_calls"] = stats.drawCalls;
    renderer.reset();  // while its context is current
}
BENCHMARK(RenderBusyYard)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
