// What the look area's check costs each frame: a press test at the middle of the mission's HUD, with
// a health bar on the HUD canvas and an icon on the radar for each of N enemies (one bar in ten shown,
// as after a burst of fire), against a walk of every shown element in draw order doing the same test,
// side by side in one run. Both must find the same element.
#include <chrono>

#include <benchmark/benchmark.h>

#include "app/game_session.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/asset_registry.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/store/settings_store.h"
#include "game/hud/radar/marker_group.h"
#include "game/mission/game_controller.h"
#include "game/state/stored_keys.h"

namespace {

using namespace aegis;
using Clock = std::chrono::steady_clock;

void HudPressTest(benchmark::State& state) {
    Log::setEcho(false);
    const int enemies = static_cast<int>(state.range(0));
    app::SessionConfig config;
    config.contentRoot = app::defaultContentRoot();
    app::GameSession session(config);
    if (const Status booted = session.boot(); !booted) {
        state.SkipWithError("cannot boot");
        return;
    }
    session.store().setInt(game::StoredKeys::gameSelectedlevel, 1);
    Engine& engine = session.engine();
    engine.scenes().loadSceneNow("GamePlay");
    session.runFrames(2);
    game::GameController* gc = game::GameController::instance();
    if (!gc) {
        state.SkipWithError("no mission");
        return;
    }
    gc->startMissionOnClick();
    session.runFrames(2);
    World& world = engine.world();
    GameObject* hud = world.findWithTag("MainCanvas");
    game::MarkerGroup* markers = world.findObjectOfType<game::MarkerGroup>();
    const auto bar = engine.service<AssetRegistry>()->get<Prefab>("terrorist/enemy_health_bar");
    GameObject* look = world.find("LookArea");
    if (!hud || !markers || !bar || !look) {
        state.SkipWithError("no HUD, radar, health bar or look area");
        return;
    }
    for (int i = 0; i < enemies; ++i) {
        GameObject& panel = world.adopt((*bar)->build(), hud, false);
        auto* rect = panel.getComponent<RectTransform>();
        rect->anchoredPosition = {static_cast<float>(i % 20) * 60.0f, static_cast<float>(i / 20) * 20.0f};
        if (i % 10 == 0) panel.getComponent<CanvasGroup>()->setAlpha(1.0f);
        GameObject& icon = world.createObject("Marker", &markers->gameObject());
        icon.addComponent<RectTransform>().sizeDelta = {6.5f, 6.5f};
        icon.addComponent<Image>().raycastTarget = false;
    }
    session.runFrames(1);

    const glm::vec2 screen = engine.service<Screen>()->size();
    const glm::vec2 middle = look->getComponent<RectTransform>()->screenRect()->center();
    const EventSystem& events = *engine.service<EventSystem>();
    if (events.raycast(middle).object != raycastUiByFullWalk(world, screen, middle).object) {
        state.SkipWithError("the two ways of testing disagree on what takes the press");
        return;
    }
    Clock::duration pruned{}, full{};
    long tests = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(events.raycast(middle));
        const auto between = Clock::now();
        for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(raycastUiByFullWalk(world, screen, middle));
        const auto end = Clock::now();
        pruned += between - start;
        full += end - between;
        tests += 100;
    }
    state.counters["press_test_us"] = std::chrono::duration<double, std::micro>(pruned).count() / tests;
    state.counters["full_walk_us"] = std::chrono::duration<double, std::micro>(full).count() / tests;
}
BENCHMARK(HudPressTest)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
