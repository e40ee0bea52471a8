#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/log.h"

namespace aegis {
namespace {
// The engines alive, oldest first; the game's static helpers reach the newest. Only the engines'
// own lifetimes change it, in whatever order they end.
std::vector<Engine*>& runningEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine::Engine() : world_(clock_), scenes_(world_) {
    world_.setEngine(this);
    runningEngines().push_back(this);
}

Engine::~Engine() {
    // Components may still use services in their destroy hooks: objects go first.
    world_.clear();
    while (!services_.empty()) services_.pop_back();
    std::erase(runningEngines(), this);
}

Engine& Engine::current() {
    if (runningEngines().empty()) {
        Log::write("No engine is running");
        std::abort();
    }
    return *runningEngines().back();
}

bool Engine::hasCurrent() { return !runningEngines().empty(); }

int Engine::addStageHandler(FrameStage stage, std::function<void()> handler) {
    const int id = nextHandlerId_++;
    stageHandlers_.push_back(StageHandler{id, stage, std::make_shared<std::function<void()>>(std::move(handler))});
    return id;
}

void Engine::removeStageHandler(int id) {
    if (runningStages_ == 0) {
        std::erase_if(stageHandlers_, [id](const StageHandler& h) { return h.id == id; });
        return;
    }
    // While a stage runs the list keeps its places, so no handler after the removed one is skipped.
    for (auto& h : stageHandlers_)
        if (h.id == id) h.removed = true;
}

void Engine::runStage(FrameStage stage) {
    ++runningStages_;
    for (std::size_t i = 0; i < stageHandlers_.size(); ++i) {
        if (stageHandlers_[i].stage != stage || stageHandlers_[i].removed) continue;
        const auto handler = stageHandlers_[i].handler;  // lives on if it removes itself or the list grows
        (*handler)();
    }
    if (--runningStages_ == 0) std::erase_if(stageHandlers_, [](const StageHandler& h) { return h.removed; });
}

void Engine::frame(float realSeconds) {
    // Each phase's time goes to its line of frameTimes_ when timing is on.
    using TimingClock = std::chrono::steady_clock;
    FrameTimes times;
    auto mark = frameTiming_ ? TimingClock::now() : TimingClock::time_point{};
    const auto lap = [&](double& into) {
        if (!frameTiming_) return;
        const auto now = TimingClock::now();
        into += std::chrono::duration<double>(now - mark).count();
        mark = now;
    };
    clock_.beginFrame(realSeconds);
    runStage(FrameStage::Input);
    lap(times.input);
    for (int steps = clock_.takeFixedSteps(); steps > 0; --steps) {
        runStage(FrameStage::FixedStep);
        lap(times.physics);
        world_.runFixedUpdates();
        lap(times.fixedUpdates);
    }
    world_.runStarts();
    world_.runUpdates();
    world_.runTimedCalls();
    world_.runRoutines();
    world_.runLateUpdates();
    lap(times.updates);
    runStage(FrameStage::AfterLateUpdate);
    lap(times.afterLateUpdate);
    world_.flushDestroyed();
    scenes_.processPendingLoads();
    lap(times.sceneWork);
    runStage(FrameStage::Render);
    runStage(FrameStage::EndOfFrame);
    lap(times.render);
    if (frameTiming_) frameTimes_ = times;
}

}  // namespace aegis
