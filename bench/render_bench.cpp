// Frames of a busy level drawn by the GL renderer at 1280x720 offscreen: a yard of a few hundred
// crates and walls, ten soldiers, a sun with shadows, fog, sky and a spread of effects. Reports
// frames per second and the median and 99th-percentile frame time (the frame waits for the GPU,
// so the time is the whole frame). Without a GL context it says so and measures nothing.
// RenderLevel/N draws campaign level N of the real content the same way, the player turning on the
// spot at the level's start (every level of content/prefabs/levels/ has a case); AutoScaleLevel/N the
// same with the world's resolution scale automatic, steered by the measured frames.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "app/game_session.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/processor_time.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_gl_context.h"
#include "engine/render/resolution_scale.h"
#include "engine/store/settings_store.h"
#include "game/mission/game_controller.h"
#include "game/state/stored_keys.h"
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
        MeshRenderer& crate = addShape(world, "Crate", MeshShape::Box, {across(random), size.y * 0.5f, across(random)},
                                       size, {0.55f, 0.4f, 0.22f, 1});
        crate.gameObject().setEulerAngles({0, turn(random), 0});
    }
    for (int i = 0; i < 8; ++i)
        addShape(world, "Ramp", MeshShape::Ramp, {across(random), 0, across(random)}, {3, 1.5f, 5},
                 {0.6f, 0.6f, 0.56f, 1});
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

// CPU time of every thread of the process, the software rasteriser's included: a shared machine
// stretches wall time far more than it changes this.
double processCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// CPU time of the calling thread alone: what the frame cost the main thread (gathering the scene,
// issuing draws, the driver's vertex work), apart from the rasteriser's own threads.
double threadCpuMilliseconds() { return threadProcessorSeconds() * 1000.0; }

// With RENDER_BENCH_FRAMES set to a folder, every case writes one line per measured frame there
// (`<case>.csv`): to see which frames are the slow ones and what they drew.
struct FrameLog {
    explicit FrameLog(const std::string& caseName) {
        const char* folder = std::getenv("RENDER_BENCH_FRAMES");
        if (!folder || !*folder) return;
        std::string file = caseName;
        std::replace(file.begin(), file.end(), '/', '_');
        out.open(std::filesystem::path(folder) / (file + ".csv"));
        if (out) out << "frame,wall_ms,main_cpu_ms,process_cpu_ms,draw_calls,meshes_drawn,shadow_casters\n";
    }
    void add(int frame, double wall, double mainCpu, double processCpu, const RenderStats& stats) {
        if (!out) return;
        out << frame << ',' << wall << ',' << mainCpu << ',' << processCpu << ',' << stats.drawCalls << ','
            << stats.meshesDrawn << ',' << stats.shadowCasters << '\n';
    }
    std::ofstream out;
};

struct GlTarget {
    std::unique_ptr<OffscreenGlContext> context;
    std::unique_ptr<GlRenderer> renderer;
};

// The offscreen frame and its renderer; none, with the benchmark told why, without GL.
GlTarget openTarget(benchmark::State& state) {
    Log::setEcho(false);
    std::string error;
    GlTarget target;
    target.context = OffscreenGlContext::create(FrameSize, error);
    if (!target.context) {
        state.SkipWithError(("no GL context, nothing measured: " + error).c_str());
        return target;
    }
    target.renderer = GlRenderer::create(error);
    if (!target.renderer) state.SkipWithError(("the GL renderer could not start: " + error).c_str());
    return target;
}

// Draws `world` once per iteration, `turn` moving the view first, and reports the frame figures.
// The warm-up is finished first, as the game's loading screen does.
// The first frame, which uploads the meshes and textures and has the driver build its shader
// variants, is reported on its own: it is the start-up's cost (startup_bench measures it), and
// left in it would be the p99 of every short run.
// With `automaticScale`, each frame's time steers the world's resolution as the game's window loop does.
template <class Turn>
void measureFrames(benchmark::State& state, const std::string& caseName, GlTarget& target, World& world, Turn turn,
                   ResolutionScale* automaticScale = nullptr) {
    target.renderer->setResolutionScale(automaticScale);
    const auto drawOne = [&] {
        const auto start = Clock::now();
        target.context->bindFramebuffer();
        target.renderer->renderFrame(world, FrameSize);
        target.context->finish();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // The game finishes the renderer's warm-up (it compiles every pipeline it can draw) while the
    // loading screen shows, before a mission's first frame; left to run between measured frames,
    // its compiles would be the slowest frames of every level.
    target.context->bindFramebuffer();
    target.renderer->finishWarmup();
    state.counters["first_frame_ms"] = drawOne();
    std::vector<double> milliseconds;
    FrameLog log(caseName);
    const double cpuBefore = processCpuMilliseconds();
    for (auto _ : state) {
        turn();
        const double mainBefore = threadCpuMilliseconds(), processBefore = processCpuMilliseconds();
        milliseconds.push_back(drawOne());
        log.add(static_cast<int>(milliseconds.size()), milliseconds.back(), threadCpuMilliseconds() - mainBefore,
                processCpuMilliseconds() - processBefore, target.renderer->lastStats());
        if (automaticScale) automaticScale->frameTook(milliseconds.back() / 1000.0);
    }
    const double cpuTotal = processCpuMilliseconds() - cpuBefore;
    std::sort(milliseconds.begin(), milliseconds.end());
    if (milliseconds.empty()) return;
    state.counters["cpu_ms"] = cpuTotal / static_cast<double>(milliseconds.size());
    const double median = milliseconds[milliseconds.size() / 2];
    const double p99 = milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * 99 / 100)];
    double total = 0.0;
    for (double m : milliseconds) total += m;
    state.counters["fps"] = 1000.0 * static_cast<double>(milliseconds.size()) / total;
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    const RenderStats stats = target.renderer->lastStats();
    state.counters["meshes_drawn"] = stats.meshesDrawn;
    state.counters["meshes_culled"] = stats.meshesCulled;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["resolution_scale"] = stats.resolutionScale;
}

void RenderBusyYard(benchmark::State& state) {
    GlTarget target = openTarget(state);
    if (!target.renderer) return;
    Engine engine;
    buildBusyYard(engine.world());
    GameObject& camera = *engine.world().find("Main Camera");
    float yaw = 0.0f;
    // Turning, so culling and shadows change every frame.
    measureFrames(state, "RenderBusyYard", target, engine.world(), [&] {
        camera.setEulerAngles({-5, yaw += 0.5f, 0});
    });
    target.renderer.reset();  // while its context is current
}
BENCHMARK(RenderBusyYard)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

// Campaign level `state.range(0)` (from 1) loaded by the real game, the mission started, drawn from
// the player's eyes as the player turns a full circle on the spot; at full resolution, or with the
// resolution scale automatic.
void drawLevel(benchmark::State& state, bool automaticScale) {
    GlTarget target = openTarget(state);
    if (!target.renderer) return;
    {
        app::SessionConfig config;
        config.contentRoot = app::defaultContentRoot();
        app::GameSession session(config);
        if (const Status booted = session.boot(); !booted) {
            state.SkipWithError(("the game does not boot: " + booted.error()).c_str());
            target.renderer.reset();
            return;
        }
        session.store().setInt(game::StoredKeys::gameSelectedlevel, static_cast<int>(state.range(0)) - 1);
        session.engine().scenes().loadSceneNow("GamePlay");
        session.runFrames(2);
        if (auto* controller = game::GameController::instance()) controller->startMissionOnClick();
        session.runFrames(30);
        GameObject* player = session.engine().world().findByPath("/Mission/Player");
        if (!player || !findMainCamera(session.engine().world())) {
            state.SkipWithError("the mission has no player or camera");
            target.renderer.reset();
            return;
        }
        const glm::vec3 start = player->eulerAngles();
        float yaw = 0.0f;
        ResolutionScale scale;
        measureFrames(
            state, (automaticScale ? "AutoScaleLevel_" : "RenderLevel_") + std::to_string(state.range(0)), target,
            session.engine().world(),
            [&] {
                player->setEulerAngles({start.x, start.y + (yaw += 1.5f), start.z});
            },
            automaticScale ? &scale : nullptr);
        target.renderer.reset();  // its meshes refer to the session's world
    }
}

int campaignLevelCount() {
    int count = 0;
    const std::regex levelFile("level[0-9]+\\.json");
    for (const auto& entry : std::filesystem::directory_iterator(app::defaultContentRoot() / "prefabs" / "levels"))
        if (std::regex_match(entry.path().filename().string(), levelFile)) ++count;
    return count;
}
void RenderLevel(benchmark::State& state) { drawLevel(state, false); }
void AutoScaleLevel(benchmark::State& state) { drawLevel(state, true); }
BENCHMARK(RenderLevel)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime()->DenseRange(1, campaignLevelCount());
// Not matched by --benchmark_filter=RenderLevel: ask for it by name.
BENCHMARK(AutoScaleLevel)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0)
    ->UseRealTime()
    ->DenseRange(1, campaignLevelCount());

}  // namespace

BENCHMARK_MAIN();
