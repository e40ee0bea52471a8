/*
 * Forwards interface drawing to UiRenderer when its header is found at compile time, and otherwise
 * compiles to empty calls. A failed init() is logged once and leaves ready false, which turns
 * draw() and warmUp() into no-ops.
 */
#include "engine/render/gl/ui_pass.h"

#include "engine/core/log.h"

#if __has_include("engine/render/ui/ui_renderer.h")
#include "engine/render/ui/ui_renderer.h"
#define AEGIS_HAS_UI_RENDERER 1
#endif

namespace aegis::gl {

#ifdef AEGIS_HAS_UI_RENDERER
struct UiPass::Impl {
    UiRenderer ui;
    bool ready = false;
};

UiPass::UiPass() : impl_(std::make_unique<Impl>()) {
    impl_->ready = impl_->ui.init();
    if (!impl_->ready) Log::line("Renderer: the user interface could not be set up; frames are drawn without it");
}

void UiPass::draw(const World& world, glm::ivec2 framebufferSize) {
    if (impl_->ready) impl_->ui.draw(world, framebufferSize);
}

void UiPass::warmUp() {
    if (impl_->ready) impl_->ui.warmUp();
}
#else
struct UiPass::Impl {};

UiPass::UiPass() = default;

void UiPass::draw(const World&, glm::ivec2) {}

void UiPass::warmUp() {}
#endif

// Defined here because unique_ptr can only destroy Impl where its type is complete.
UiPass::~UiPass() = default;

}  // namespace aegis::gl
