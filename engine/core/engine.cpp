#include "engine/core/engine.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace aegis {
namespace {
// The game's static helpers reach the running engine through this; it is set and restored by the
// engine's own lifetime, nothing else writes it.
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine() : world_(clock_), scenes_(world_), previous_(currentEngine) {
    world_.setEngine(this);
    currentEngine = this;
}

Engine::~Engine() {
    // Components may still use services in their destroy hooks: objects go first.
    world_.clear();
    while (!services_.empty()) services_.pop_back();
    if (currentEngine == this) currentEngine = previous_;
}

Engine& Engine::current() {
    if (!currentEngine) {
        Log::write("No engine is running");
        std::abort();
    }
    return *currentEngine;
}

bool Engine::hasCurrent() { return currentEngine != nullptr; }

int Engine::addStageHandler(FrameStage stage, std::function<void()> handler) {
    const int id = nextHandlerId_++;
    stageHandlers_.push_back(StageHandler{id, stage, std::move(handler)});
    return id;
}

void Engine::removeStageHandler(int id) {
    std::erase_if(stageHandlers_, [id](const StageHandler& h) { return h.id == id; });
}

void Engine::runStage(FrameStage stage) {
    for (std::size_t i = 0; i < stageHandlers_.size(); ++i)
        if (stageHandlers_[i].stage == stage) {
            auto handler = stageHandlers_[i].handler;  // a handler may remove itself
            handler();
        }
}

void Engine::frame(float realSeconds) {
    clock_.beginFrame(realSeconds);
    runStage(FrameStage::Input);
    for (int steps = clock_.takeFixedSteps(); steps > 0; --steps) {
        runStage(FrameStage::FixedStep);
        world_.runFixedUpdates();
    }
    world_.runStarts();
    world_.runUpdates();
    world_.runTimedCalls();
    world_.runRoutines();
    world_.runLateUpdates();
    runStage(FrameStage::AfterLateUpdate);
    world_.flushDestroyed();
    scenes_.processPendingLoads();
    runStage(FrameStage::Render);
    runStage(FrameStage::EndOfFrame);
}

}  // namespace aegis
