// What a frame of the game costs with many enemies in the fight: the real game headless (logic,
// physics, navigation and animation, no drawing) in level 2 with N package enemies released around
// the player, all chasing and shooting. The player is kept alive so the fight goes on. Prints the
// median and 99th-percentile frame and the cost per enemy over the empty level, at each N.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/asset_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/store/settings_store.h"
#include "game/mission/game_controller.h"
#include "game/player/player_health.h"

namespace {

using namespace aegis;
using Clock = std::chrono::steady_clock;

struct Figures {
    double medianMs = 0;
    double p99Ms = 0;
};

Figures fight(int enemies, int frames) {
    app::SessionConfig config;
    config.contentRoot = app::defaultContentRoot();
    app::GameSession session(config);
    std::string error;
    if (!session.boot(error)) {
        std::fprintf(stderr, "cannot boot: %s\n", error.c_str());
        return {};
    }
    session.store().setInt("SelectedLevel", 1);
    session.engine().scenes().loadSceneNow("GamePlay");
    session.runFrames(2);
    game::GameController* gc = game::GameController::instance();
    if (!gc) {
        std::fprintf(stderr, "no mission\n");
        return {};
    }
    gc->startMissionOnClick();
    GameObject* player = session.engine().world().findByPath("/Mission/Player");
    auto* health = player ? player->getComponent<game::PlayerHealth>() : nullptr;

    const auto prefab = session.engine().service<AssetRegistry>()->get<Prefab>("package_enemy", &error);
    if (!prefab) {
        std::fprintf(stderr, "no enemy prefab: %s\n", error.c_str());
        return {};
    }
    Random placement(7);
    const glm::vec3 centre = player ? player->position() : glm::vec3(0.0f);
    for (int i = 0; i < enemies; ++i) {
        GameObject* enemy = session.engine().world().instantiate(*prefab);
        const float angle = placement.range(0.0f, 6.2831853f);
        const float distance = placement.range(8.0f, 22.0f);
        enemy->setPosition(centre + glm::vec3(std::cos(angle) * distance, 0.05f, std::sin(angle) * distance));
        enemy->setActive(true);
    }
    session.runFrames(60);  // everyone out and on the way
    if (session.engine().clock().timeScale() == 0.0f) std::fprintf(stderr, "the game clock stands still\n");

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        if (health) health->Health = game::PlayerHealth::FullHealth;
        const auto start = Clock::now();
        session.runFrames(1);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)]};
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    aegis::Log::setEcho(false);
    std::printf("enemy fight, headless, %d frames per count (median / p99 ms per frame)\n", frames);
    const Figures empty = fight(0, frames);
    std::printf("%4d enemies: %7.3f / %7.3f ms\n", 0, empty.medianMs, empty.p99Ms);
    for (const int n : {50, 100, 200, 400}) {
        const Figures f = fight(n, frames);
        std::printf("%4d enemies: %7.3f / %7.3f ms, %6.1f us per enemy\n", n, f.medianMs, f.p99Ms,
                    (f.medianMs - empty.medianMs) * 1000.0 / n);
    }
    return 0;
}
