// What a frame of the game costs with many enemies in the fight: the real game headless (logic,
// physics, navigation and animation, no drawing) in level 2 with N enemies released around the
// player. Two kinds: package enemies (all chasing and shooting) and terrorists of the level prefab,
// alerted so each runs the combat routine of its type (Chiefs, Commandors, Soldiers, Rangers and
// rocket launchers in turn, with alert points around where they stand). The player is kept alive so
// the fight goes on, and the bench says so when a count ended its fight early (the mission over,
// enemies dead). Prints the median and 99th-percentile frame and the cost per enemy over the
// empty level, at each N.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/game_session.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/asset_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/nav/navigation_service.h"
#include "engine/physics/physics_world.h"
#include "engine/store/settings_store.h"
#include "game/enemies/terrorist/terrorist_controller.h"
#include "game/mission/game_controller.h"
#include "game/player/enemies/package_enemy.h"
#include "game/player/player_health.h"
#include "game/state/stored_keys.h"

namespace {

using namespace aegis;
using Clock = std::chrono::steady_clock;

struct Figures {
    double medianMs = 0;
    double p99Ms = 0;
    // The frame broken down (median of each phase, ms): physics steps, game logic and animation
    // (updates, routines, timed calls), the navigation crowd, audio with tweens and the interface,
    // the rest.
    double physicsMs = 0, logicMs = 0, navigationMs = 0, audioMs = 0, otherMs = 0;
    double navigationProcessorMs = 0;  // the crowd's processor time on the game's thread
    double physicsProcessorMs = 0;     // the physics steps' processor time on the game's thread
    double sampling = 0;               // share of the crowd's agents sampling avoidance, median over the frames
    // Loading the mission again after the fight: every enemy and its bodies, agents and routines
    // torn down, the level built anew.
    double reloadMs = 0;
};

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

enum class Kind { PackageEnemy, Terrorist };

constexpr float UnbreakableHealth = 1.0e9f;

// The terrorist types with an alert routine that needs no tactical patterns.
constexpr game::Enemies terroristTypes[] = {game::Enemies::Chief, game::Enemies::Commandor, game::Enemies::Soldier,
                                            game::Enemies::Ranger, game::Enemies::rocketLauncher};

Figures fight(Kind kind, int enemies, int frames) {
    app::SessionConfig config;
    config.contentRoot = app::defaultContentRoot();
    app::GameSession session(config);
    if (const Status booted = session.boot(); !booted) {
        std::fprintf(stderr, "cannot boot: %s\n", booted.error().c_str());
        return {};
    }
    session.store().setInt(game::StoredKeys::gameSelectedlevel, 1);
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
    // More than any number of enemies can take in one frame, from the moment they are out: at full
    // health a crowd of them shooting at once kills the player within a frame, the mission ends
    // and the clock stops, and the frames after it measure no fight at all.
    if (health) health->Health = UnbreakableHealth;

    const char* prefabName = kind == Kind::Terrorist ? "terrorist/terrorist" : "package_enemy";
    const auto prefab = session.engine().service<AssetRegistry>()->get<Prefab>(prefabName);
    if (!prefab) {
        std::fprintf(stderr, "no enemy prefab: %s\n", prefab.error().c_str());
        return {};
    }
    Random placement(7);
    const glm::vec3 centre = player ? player->position() : glm::vec3(0.0f);
    std::vector<game::TerroristController*> terrorists;
    std::vector<game::PackageEnemy*> packageEnemies;
    for (int i = 0; i < enemies; ++i) {
        GameObject* enemy = session.engine().world().instantiate(**prefab);
        const float angle = placement.range(0.0f, 6.2831853f);
        const float distance = placement.range(8.0f, 22.0f);
        const glm::vec3 at = centre + glm::vec3(std::cos(angle) * distance, 0.05f, std::sin(angle) * distance);
        enemy->setPosition(at);
        if (auto* terrorist = enemy->getComponent<game::TerroristController>()) {
            terrorist->TypeOfEnemies = terroristTypes[static_cast<std::size_t>(i) % std::size(terroristTypes)];
            terrorist->MyName.clear();
            terrorist->canCrouch = i % 2 == 0;
            terrorist->AlertPoints = {at + glm::vec3(2.0f, 0.0f, 0.0f), at + glm::vec3(0.0f, 0.0f, 2.0f),
                                      at + glm::vec3(-2.0f, 0.0f, -1.0f)};
            terrorists.push_back(terrorist);
        }
        if (auto* packageEnemy = enemy->getComponent<game::PackageEnemy>()) packageEnemies.push_back(packageEnemy);
        enemy->setActive(true);
    }
    session.runFrames(70);  // everyone out and set up (a terrorist takes a second)
    for (game::TerroristController* terrorist : terrorists) terrorist->getAlert();
    session.runFrames(30);  // into their routines
    int fighting = 0;
    for (const game::TerroristController* terrorist : terrorists) fighting += terrorist->alerted() ? 1 : 0;
    if (fighting != static_cast<int>(terrorists.size()))
        std::fprintf(stderr, "only %d of %zu terrorists alerted\n", fighting, terrorists.size());
    if (session.engine().clock().timeScale() == 0.0f) std::fprintf(stderr, "the game clock stands still\n");

    const NavigationService* nav = session.engine().service<NavigationService>();
    const PhysicsWorld* physicsWorld = session.engine().service<PhysicsWorld>();
    std::vector<double> times, physics, physicsProcessor, logic, navigation, navigationProcessor, audio, other,
        sampling;
    times.reserve(static_cast<std::size_t>(frames));
    session.engine().setFrameTiming(true);
    for (int f = 0; f < frames; ++f) {
        if (health) health->Health = UnbreakableHealth;
        const double stepping = physicsWorld ? physicsWorld->stepProcessorSeconds() : 0.0;
        const auto start = Clock::now();
        session.runFrames(1);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        const FrameTimes& phases = session.engine().lastFrameTimes();
        physics.push_back(phases.physics * 1000.0);
        physicsProcessor.push_back(physicsWorld ? (physicsWorld->stepProcessorSeconds() - stepping) * 1000.0 : 0.0);
        logic.push_back((phases.fixedUpdates + phases.updates) * 1000.0);
        const double crowdMs = nav ? nav->lastStepSeconds() * 1000.0 : 0.0;
        navigation.push_back(crowdMs);
        navigationProcessor.push_back(nav ? nav->lastStepProcessorSeconds() * 1000.0 : 0.0);
        if (nav && nav->lastStepAgents() > 0)
            sampling.push_back(static_cast<double>(nav->lastStepSampling()) / nav->lastStepAgents());
        audio.push_back(std::max(0.0, phases.afterLateUpdate * 1000.0 - crowdMs));
        other.push_back((phases.input + phases.sceneWork + phases.render) * 1000.0);
    }
    // A figure is only worth reading if the fight went on through every measured frame.
    int alive = 0;
    for (const game::PackageEnemy* enemy : packageEnemies) alive += enemy->isDead() ? 0 : 1;
    for (const game::TerroristController* terrorist : terrorists) alive += terrorist->dead ? 0 : 1;
    if (alive != enemies) std::fprintf(stderr, "%d: only %d of the enemies still alive at the end\n", enemies, alive);
    if (const auto ending = gc->ending())
        std::fprintf(stderr, "%d: the mission ended while measuring (%s)\n", enemies,
                     std::string(game::endingName(*ending)).c_str());
    if (session.engine().clock().timeScale() == 0.0f) std::fprintf(stderr, "%d: the game clock stood still\n", enemies);
    const auto reloadStart = Clock::now();
    session.engine().scenes().loadSceneNow("GamePlay");
    const double reloadMs = std::chrono::duration<double, std::milli>(Clock::now() - reloadStart).count();
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2],
            times[std::min(times.size() - 1, times.size() * 99 / 100)],
            medianOf(physics),
            medianOf(logic),
            medianOf(navigation),
            medianOf(audio),
            medianOf(other),
            medianOf(navigationProcessor),
            medianOf(physicsProcessor),
            sampling.empty() ? 0.0 : medianOf(sampling),
            reloadMs};
}

// The median of each figure over `runs` fights of the same count, each from a fresh session.
Figures medianOfRuns(Kind kind, int enemies, int frames, int runs) {
    std::vector<Figures> all;
    for (int r = 0; r < runs; ++r) all.push_back(fight(kind, enemies, frames));
    const auto median = [&all](double Figures::*field) {
        std::vector<double> values;
        for (const Figures& f : all) values.push_back(f.*field);
        return medianOf(std::move(values));
    };
    return {median(&Figures::medianMs),
            median(&Figures::p99Ms),
            median(&Figures::physicsMs),
            median(&Figures::logicMs),
            median(&Figures::navigationMs),
            median(&Figures::audioMs),
            median(&Figures::otherMs),
            median(&Figures::navigationProcessorMs),
            median(&Figures::physicsProcessorMs),
            median(&Figures::sampling),
            median(&Figures::reloadMs)};
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    aegis::Log::setEcho(false);
    std::string only = argc > 2 ? argv[2] : "";
    if (only == "all") only.clear();
    const int runs = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 99) : 3;
    std::printf("enemy fight, headless, %d frames per count, medians of %d runs (median / p99 ms per frame)\n", frames,
                runs);
    const Figures empty = medianOfRuns(Kind::PackageEnemy, 0, frames, runs);
    std::printf("%4d enemies: %7.3f / %7.3f ms; reload after it %.1f ms\n", 0, empty.medianMs, empty.p99Ms,
                empty.reloadMs);
    for (const auto& [kind, label] :
         {std::pair{Kind::PackageEnemy, "package enemies"}, std::pair{Kind::Terrorist, "alerted terrorists"}}) {
        if (!only.empty() && only != (kind == Kind::Terrorist ? "terrorists" : "package")) continue;
        for (const int n : {50, 100, 200, 400}) {
            const Figures f = medianOfRuns(kind, n, frames, runs);
            std::printf(
                "%4d %s: %7.3f / %7.3f ms, %6.1f us per enemy; physics %.3f (processor %.3f), logic and animation "
                "%.3f, "
                "navigation %.3f (processor %.3f, %.0f %% of the agents sampling avoidance), "
                "audio and interface %.3f, other %.3f ms; reload after it %.1f ms\n",
                n, label, f.medianMs, f.p99Ms, (f.medianMs - empty.medianMs) * 1000.0 / n, f.physicsMs,
                f.physicsProcessorMs, f.logicMs, f.navigationMs, f.navigationProcessorMs, f.sampling * 100.0, f.audioMs,
                f.otherMs, f.reloadMs);
        }
    }
    return 0;
}
