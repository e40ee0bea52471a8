#include "app/game_session.h"

#include <cmath>

#include "build_config.h"
#include "engine/anim/register_animation.h"
#include "engine/audio/install_audio.h"
#include "engine/audio/register_audio_components.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/content_scenes.h"
#include "engine/data/data_services.h"
#include "engine/input/keyboard.h"
#include "engine/nav/navigation_service.h"
#include "engine/nav/register_navigation_components.h"
#include "engine/packages/ads/local_ad_service.h"
#include "engine/packages/joystick/register_joystick_components.h"
#include "engine/packages/minimap/register_minimap_components.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics_components.h"
#include "engine/packages/ads/scripted_ad_service.h"
#include "engine/packages/ads/widget_ad_presenter.h"
#include "engine/platform/application.h"
#include "engine/platform/display_modes.h"
#include "engine/platform/window/look_input.h"
#include "engine/render/camera_frame_readback.h"
#include "engine/render/register_render_components.h"
#include "engine/render/resolution_scale.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/install_ui.h"
#include "engine/ui/register_ui_components.h"
#include "game/register_game_components.h"

namespace aegis::app {

std::filesystem::path defaultContentRoot() { return build::contentDir; }

GameSession::GameSession(const SessionConfig& config)
    : engine_(std::make_unique<Engine>()),
      contentRoot_(config.contentRoot),
      frameSeconds_(config.frameSeconds),
      seed_(config.seed) {
    Random::global().seed(config.seed);
    if (config.storeFile)
        engine_->install<SettingsStore>(SqliteStore::open(*config.storeFile));
    else
        engine_->install<SettingsStore>(std::make_unique<MemoryStore>());

    Keyboard& keys = engine_->install(std::make_unique<Keyboard>());
    engine_->addStageHandler(FrameStage::Input, [&keys] { keys.beginFrame(); });
    installLookInput(*engine_);  // moving, looking and the named buttons, from whatever device
    installApplication(*engine_, config.headless);
    // Until a desktop window attaches, fullscreen and vsync have nothing to change.
    installDisplayModes(*engine_, std::make_unique<WindowlessDisplayModes>());
    installResolutionScale(*engine_);

    TypeRegistry& registry = installDataServices(*engine_, contentRoot_);
    registerUiComponents(registry);
    installUi(*engine_);  // screen, touches, mouse and the event system; pictures from content/ui
    installTweens(*engine_);
    registerJoystickComponents(registry);
    registerMinimapComponents(registry);
    AssetRegistry& assets = *engine_->service<AssetRegistry>();
    registerAudioComponents(registry, assets);
    installAudio(*engine_, config.silent.value_or(config.headless));  // headless runs and tests have no sound device
    registerAnimationAssets(assets);
    registerAnimationComponents(registry);
    installPhysics(*engine_);
    registerPhysicsComponents(registry);
    NavigationSettings navigation;
    // The key that signs the bake cache lives beside the settings; a run without a settings file
    // trusts only the bakes it made itself.
    if (config.storeFile) navigation.cacheKeyFile = config.storeFile->parent_path() / "navmesh.key";
    installNavigation(*engine_, std::move(navigation));  // bakes each scene's level geometry as it loads
    registerNavigationComponents(registry);
    registerRenderComponents(registry, assets);
    game::registerGameComponents(registry, assets);

    // The ad presenter builds its overlay from registered widgets, so it comes after registration.
    if (config.ads == SessionConfig::Ads::Local)
        installAdService(*engine_,
                         std::make_unique<LocalAdService>(LocalAdSettings{.seed = config.seed},
                                                          std::make_unique<WidgetAdPresenter>(engine_->world())));
    else
        installAdService(*engine_, std::make_unique<ScriptedAdService>());
}

GameSession::~GameSession() {
    for (const int id : drawingHandlers_) engine_->removeStageHandler(id);
    // The renderer goes first, while the target's GL context is still there.
    renderer_.reset();
}

void GameSession::attachRenderer(std::unique_ptr<Renderer> renderer, FrameTarget target) {
    for (const int id : drawingHandlers_) engine_->removeStageHandler(id);
    drawingHandlers_.clear();
    renderer_ = std::move(renderer);
    target_ = std::move(target);
    if (!renderer_) return;
    renderer_->setCameraReadback(&cameraFrameReadback(*engine_));
    renderer_->setResolutionScale(engine_->service<ResolutionScale>());
    drawingHandlers_.push_back(engine_->addStageHandler(FrameStage::Render, [this] {
        if (target_.bind) target_.bind();
        renderer_->renderFrame(engine_->world(), target_.framebufferSize());
    }));
    drawingHandlers_.push_back(engine_->addStageHandler(FrameStage::EndOfFrame, [this] {
        if (target_.present) target_.present();
    }));
}

CapturedFrame GameSession::captureFrame() {
    if (!renderer_) return {};
    // Drawn again rather than read from the last frame: a window's frame is gone once it was shown.
    if (target_.bind) target_.bind();
    renderer_->finishWarmup();
    renderer_->renderFrame(engine_->world(), target_.framebufferSize());
    return renderer_->captureFrame();
}

SettingsStore& GameSession::store() { return *engine_->service<SettingsStore>(); }
TypeRegistry& GameSession::types() { return *engine_->service<TypeRegistry>(); }
Keyboard& GameSession::keyboard() { return *engine_->service<Keyboard>(); }

Status GameSession::boot() {
    if (Status registered = registerContentScenes(*engine_, contentRoot_); !registered) return registered;
    const auto first = engine_->scenes().nameOfBuildIndex(0);
    if (!first) return Error{"the content has no scene of build index 0"};
    if (!engine_->scenes().loadSceneNow(*first))
        return Error{"the first scene '" + *first + "' did not load (see the log)"};
    return {};
}

void GameSession::runFrames(long frames) {
    for (long i = 0; i < frames; ++i) engine_->frame(frameSeconds_);
}

void GameSession::runFor(double seconds) {
    if (seconds <= 0.0) return;
    // A whole number of fixed frames; the rounding keeps 2 s at 1/60 s exactly 120 frames.
    const long frames = std::max(1L, std::lround(seconds / frameSeconds_));
    runFrames(frames);
}

}  // namespace aegis::app
