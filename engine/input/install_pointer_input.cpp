#include "engine/input/install_pointer_input.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/mouse.h"
#include "engine/input/screen.h"
#include "engine/input/touch_input.h"

namespace aegis {

TouchInput& installPointerInput(Engine& engine) {
    if (auto* installed = engine.service<TouchInput>()) return *installed;
    if (!engine.service<Screen>()) engine.install(std::make_unique<Screen>());
    if (!engine.service<Mouse>()) engine.install(std::make_unique<Mouse>());
    TouchInput& touches = engine.install(std::make_unique<TouchInput>());
    // Looked up each frame, so a service replaced later (a test's own) is the one that is fed.
    engine.addStageHandler(FrameStage::Input, [&engine] {
        if (auto* t = engine.service<TouchInput>()) t->beginFrame(engine.clock().unscaledTime());
        if (auto* m = engine.service<Mouse>()) m->beginFrame();
    });
    return touches;
}

}  // namespace aegis
