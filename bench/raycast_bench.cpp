// Ray casts per second through PhysicsWorld::raycast (layer masks, trigger rules, hit details)
// against the same casts straight through Bullet's closest-hit ray test, on one level of a few
// hundred static boxes, measured side by side in one run.
#include <chrono>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/detail/raw_ray_probe.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"

namespace {

using namespace aegis;
using Clock = std::chrono::steady_clock;

constexpr int BoxCount = 400;
constexpr int RayCount = 1024;
constexpr float RayLength = 100.0f;

// Crates and walls scattered over a 100 m square, on a ground plane.
void buildLevel(World& world, std::mt19937& random) {
    std::uniform_real_distribution<float> across(-50.0f, 50.0f), extent(0.5f, 4.0f);
    GameObject& ground = world.createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {120, 1, 120};
    for (int i = 0; i < BoxCount; ++i) {
        GameObject& box = world.createObject("Box");
        const glm::vec3 size(extent(random), extent(random), extent(random));
        box.setPosition({across(random), size.y * 0.5f, across(random)});
        box.setLayer(i % 4);
        box.addComponent<BoxCollider>().size = size;
    }
}

// Shots at eye height in every direction, some aimed down at the floor.
std::vector<physics_detail::RawRay> shots(std::mt19937& random) {
    std::uniform_real_distribution<float> across(-50.0f, 50.0f), angle(0.0f, 6.2831853f), dip(-0.3f, 0.05f);
    std::vector<physics_detail::RawRay> rays(RayCount);
    for (auto& ray : rays) {
        const float a = angle(random);
        const glm::vec3 direction = glm::normalize(glm::vec3(std::cos(a), dip(random), std::sin(a)));
        ray.from = {across(random), 1.6f, across(random)};
        ray.to = ray.from + direction * RayLength;
    }
    return rays;
}

void RaycastOursAgainstBullet(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    PhysicsWorld& physics = installPhysics(engine);
    std::mt19937 random(20240601u);
    buildLevel(engine.world(), random);
    const auto rays = shots(random);
    engine.frame(1.0f / 50.0f);

    Clock::duration ours{}, bullet{};
    long hitsOurs = 0, hitsBullet = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const auto& ray : rays) {
            const auto hit = physics.raycast(ray.from, ray.to - ray.from, RayLength);
            hitsOurs += hit ? 1 : 0;
            benchmark::DoNotOptimize(hit);
        }
        const auto middle = Clock::now();
        hitsBullet += physics_detail::castRawRays(physics.simulation(), rays);
        const auto end = Clock::now();
        ours += middle - start;
        bullet += end - middle;
    }
    if (hitsOurs != hitsBullet) state.SkipWithError("the two ways of casting disagree on what was hit");
    const double casts = static_cast<double>(state.iterations()) * RayCount;
    const double oursPerSecond = casts / std::chrono::duration<double>(ours).count();
    const double bulletPerSecond = casts / std::chrono::duration<double>(bullet).count();
    state.counters["ours_rays_per_s"] = oursPerSecond;
    state.counters["bullet_rays_per_s"] = bulletPerSecond;
    state.counters["ours_over_bullet"] = oursPerSecond / bulletPerSecond;
    state.counters["hit_fraction"] = static_cast<double>(hitsOurs) / casts;
}
BENCHMARK(RaycastOursAgainstBullet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
