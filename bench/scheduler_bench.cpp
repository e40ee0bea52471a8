// What the engine's scheduler costs per frame: 10,000 sentries, each patrolling in a routine that
// loops on a wait and scanning on a repeating timed call, run by Engine::frame, against a plain loop
// that keeps its own timers and calls the same member functions on 10,000 sentries. Both run in
// the same iteration; the reported time is the engine's frame in processor time of the thread, the
// counters compare the two.
// Sentries start out of step, spread over a period, as a level's guards would. A second benchmark
// measures the release of many destroyed objects at the end of one frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/processor_time.h"

namespace {

using namespace aegis;

constexpr int sentryCount = 10000;
constexpr float frameSeconds = 1.0f / 60.0f;

// When sentry `index` first acts: its share of one period.
double phase(int index, double period) { return period * static_cast<double>(index) / sentryCount; }

class Sentry : public Component {
public:
    explicit Sentry(double patrolSeconds) : patrolSeconds_(patrolSeconds) {}

    void patrol() { ++patrols; }
    void scan() { ++scans; }

    Routine patrolLoop(double firstWait) {
        co_await wait(firstWait);
        patrol();
        for (;;) {
            co_await wait(patrolSeconds_);
            patrol();
        }
    }

    std::int64_t patrols = 0;
    std::int64_t scans = 0;

private:
    double patrolSeconds_;
};

// The same work without the engine: each sentry's next patrol and scan times, checked every frame.
struct PlainSentries {
    PlainSentries(double patrolSeconds, double scanSeconds) : patrolSeconds(patrolSeconds), scanSeconds(scanSeconds) {
        for (int i = 0; i < sentryCount; ++i) {
            sentries.push_back(std::make_unique<Sentry>(patrolSeconds));
            timers.push_back({phase(i, patrolSeconds), phase(i, scanSeconds)});
        }
    }
    void frame(double seconds) {
        time += seconds;
        for (std::size_t i = 0; i < sentries.size(); ++i) {
            Timers& t = timers[i];
            if (time >= t.nextPatrol) {
                sentries[i]->patrol();
                t.nextPatrol = time + patrolSeconds;
            }
            if (time >= t.nextScan) {
                sentries[i]->scan();
                t.nextScan += scanSeconds;
            }
        }
    }

    struct Timers {
        double nextPatrol;
        double nextScan;
    };
    double patrolSeconds;
    double scanSeconds;
    double time = 0.0;
    std::vector<std::unique_ptr<Sentry>> sentries;
    std::vector<Timers> timers;
};

// Arguments: the patrol wait and the scan period in milliseconds; 0 makes both run every frame.
void BM_SchedulerFrame(benchmark::State& state) {
    const double patrolSeconds = static_cast<double>(state.range(0)) / 1000.0;
    const double scanSeconds = static_cast<double>(state.range(1)) / 1000.0;
    Log::setEcho(false);

    Engine engine;
    for (int i = 0; i < sentryCount; ++i) {
        auto& sentry = engine.world().createObject("Sentry").addComponent<Sentry>(patrolSeconds);
        sentry.startRoutine(sentry.patrolLoop(phase(i, patrolSeconds)));
        sentry.invokeRepeating(&Sentry::scan, static_cast<float>(phase(i, scanSeconds)),
                               static_cast<float>(scanSeconds));
    }
    PlainSentries plain(patrolSeconds, scanSeconds);
    engine.frame(frameSeconds);  // every sentry starts

    double engineSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state) {
        const double engineStart = threadProcessorSeconds();
        engine.frame(frameSeconds);
        const double plainStart = threadProcessorSeconds();
        plain.frame(frameSeconds);
        const double plainEnd = threadProcessorSeconds();
        benchmark::ClobberMemory();

        const double engineFrame = plainStart - engineStart;
        engineSeconds += engineFrame;
        plainSeconds += plainEnd - plainStart;
        state.SetIterationTime(engineFrame);
    }
    benchmark::DoNotOptimize(plain.sentries.front()->patrols);

    const double frames = static_cast<double>(state.iterations());
    state.counters["engine_us_per_frame"] = engineSeconds / frames * 1e6;
    state.counters["plain_us_per_frame"] = plainSeconds / frames * 1e6;
    state.counters["ratio_vs_plain_loop"] = plainSeconds > 0.0 ? engineSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_SchedulerFrame)
    ->ArgNames({"patrol_ms", "scan_ms"})
    ->Args({0, 0})
    ->Args({500, 250})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The end of a frame that releases `range(0)` destroyed objects at once, as a level's debris or a
// scene change does: it should grow with the count, not with its square.
void BM_ReleaseDestroyedInOneFrame(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    std::vector<GameObject*> debris;
    for (auto _ : state) {
        state.PauseTiming();
        debris.clear();
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            GameObject& piece = engine.world().createObject("Debris");
            piece.addComponent<Sentry>(1.0);
            debris.push_back(&piece);
        }
        state.ResumeTiming();
        for (GameObject* piece : debris) engine.world().destroy(*piece);
        engine.frame(frameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReleaseDestroyedInOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
