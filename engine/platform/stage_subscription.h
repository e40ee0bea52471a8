#pragma once
// A frame-stage handler that lives exactly as long as its owner: registered on construction,
// removed on destruction. Services keep one so the engine never calls into a service that is gone.
#include <functional>

#include "engine/core/engine.h"

namespace aegis {

class StageSubscription {
public:
    StageSubscription(Engine& engine, FrameStage stage, std::function<void()> handler)
        : engine_(engine), id_(engine.addStageHandler(stage, std::move(handler))) {}
    ~StageSubscription() { engine_.removeStageHandler(id_); }
    StageSubscription(const StageSubscription&) = delete;
    StageSubscription& operator=(const StageSubscription&) = delete;

private:
    Engine& engine_;
    int id_;
};

}  // namespace aegis
