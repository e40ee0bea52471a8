#include "engine/ui/install_ui.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/data/asset_registry.h"
#include "engine/input/install_pointer_input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/sprite.h"

namespace aegis {

EventSystem& installUi(Engine& engine) {
    if (auto* assets = engine.service<AssetRegistry>())
        assets->setLoader<Sprite>(
            [](const std::string& name, AssetRegistry& registry) { return loadSprite(registry.contentRoot(), name); });
    if (auto* installed = engine.service<EventSystem>()) return *installed;
    // Its stage handler is added first, so the frame's touches are known when they are routed.
    installPointerInput(engine);
    EventSystem& events = engine.install(std::make_unique<EventSystem>(engine));
    engine.addStageHandler(FrameStage::Input, [&engine] {
        if (auto* e = engine.service<EventSystem>()) e->process();
    });
    // Controls hidden by the frame's game code let go before the next frame's input is read.
    engine.addStageHandler(FrameStage::AfterLateUpdate, [&engine] {
        if (auto* e = engine.service<EventSystem>()) e->endStoppedPresses();
    });
    return events;
}

}  // namespace aegis
