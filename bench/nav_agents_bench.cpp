// What walking agents cost per frame. On a floor 120 m across with 36 pillars, 50 to 400 agents
// each walk to a random point and on to a new one when they arrive: once through our layer
// (NavMeshAgent components moved by the NavigationService in an engine frame) and once as a bare
// Detour crowd on the same mesh with the same agents, stepped with dtCrowd::update alone. The
// counters give both per-frame costs and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include <recastnavigation/DetourAlloc.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/detail/crowd_setup.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_service.h"
#include "engine/physics/static_geometry.h"

namespace {

using namespace aegis;

constexpr float frameSeconds = 1.0f / 60.0f;
constexpr float levelHalfWidth = 60.0f;
constexpr int warmUpFrames = 120;  // every agent has its first path and is under way
constexpr unsigned seed = 20240611;

void addBlock(TriangleSoup& soup, const glm::vec3& center, const glm::vec3& half) {
    const int first = static_cast<int>(soup.vertices.size());
    for (int corner = 0; corner < 8; ++corner)
        soup.vertices.push_back(center +
                                half * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1));
    const int quads[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& q : quads) {
        const glm::vec3 a = soup.vertices[first + q[0]], b = soup.vertices[first + q[1]],
                        c = soup.vertices[first + q[2]];
        // Wound counter-clockwise seen from outside, as the level's colliders are.
        const bool outward = glm::dot(glm::cross(b - a, c - a), (a + c) * 0.5f - center) > 0.0f;
        const int order[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
        for (int i = 0; i < 6; ++i) soup.indices.push_back(first + order[outward ? i : 5 - i]);
    }
}

TriangleSoup level() {
    TriangleSoup soup;
    addBlock(soup, {0.0f, -0.25f, 0.0f}, {levelHalfWidth, 0.25f, levelHalfWidth});
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) addBlock(soup, {-40.0f + 16.0f * i, 1.5f, -40.0f + 16.0f * j}, {1.0f, 1.5f, 1.0f});
    return soup;
}

class RandomPoints {
public:
    glm::vec3 next() { return {spread_(random_), 0.0f, spread_(random_)}; }

private:
    std::mt19937 random_{seed};
    std::uniform_real_distribution<float> spread_{-levelHalfWidth + 3.0f, levelHalfWidth - 3.0f};
};

// Our layer: agents as components of objects, walked by the navigation service each frame.
class LayerWalk {
public:
    // Every `standEvery`-th agent (none for 0) walks once to a point and then holds it.
    explicit LayerWalk(int count, bool skipStill = true, int standEvery = 0)
        : navigation_(installNavigation(engine_, NavigationSettings{NavBakeSettings{}, {}, {}, skipStill})) {
        navigation_.bake(level());
        for (int i = 0; i < count; ++i) {
            GameObject& object = engine_.world().createObject("Agent");
            object.setPosition(points_.next());
            agents_.push_back(&object.addComponent<NavMeshAgent>());
            agents_.back()->setDestination(points_.next());
            standing_.push_back(standEvery > 0 && i % standEvery == 0);
        }
    }
    std::span<const unsigned char> mesh() const { return navigation_.meshData(); }
    void frame() { engine_.frame(frameSeconds); }
    void retarget() {
        for (std::size_t i = 0; i < agents_.size(); ++i)
            if (!standing_[i] && !agents_[i]->hasPath()) agents_[i]->setDestination(points_.next());
    }
    double sampledShare() const {
        return static_cast<double>(navigation_.lastStepSampling()) / std::max(1, navigation_.lastStepAgents());
    }

private:
    Engine engine_;
    NavigationService& navigation_;
    RandomPoints points_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<bool> standing_;
};

// Detour alone: the same tile, the same crowd set-up and agent parameters, the same points.
class DetourWalk {
public:
    DetourWalk(std::span<const unsigned char> tile, int count) {
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        std::memcpy(data, tile.data(), tile.size());
        mesh_.reset(dtAllocNavMesh());
        mesh_->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA);
        query_.reset(dtAllocNavMeshQuery());
        query_->init(mesh_.get(), 2048);
        crowd_ = makeCrowd(*mesh_, count);
        const dtCrowdAgentParams params = crowdAgentParams(AgentShape{});
        for (int i = 0; i < count; ++i) {
            const glm::vec3 start = onMesh(points_.next());
            crowd_->addAgent(&start.x, &params);
            aim(i);
        }
    }
    void frame() { crowd_->update(frameSeconds, nullptr); }
    void retarget() {
        for (int i = 0; i < crowd_->getAgentCount(); ++i) {
            const dtCrowdAgent& agent = *crowd_->getAgent(i);
            const float dx = agent.npos[0] - agent.targetPos[0], dz = agent.npos[2] - agent.targetPos[2];
            if (dx * dx + dz * dz < 0.25f || agent.targetState == DT_CROWDAGENT_TARGET_FAILED) aim(i);
        }
    }

private:
    glm::vec3 onMesh(const glm::vec3& point, dtPolyRef* polygon = nullptr) const {
        const float reach[3] = {4.0f, 4.0f, 4.0f};
        dtPolyRef found = 0;
        glm::vec3 nearest = point;
        query_->findNearestPoly(&point.x, reach, &filter_, &found, &nearest.x);
        if (polygon) *polygon = found;
        return nearest;
    }
    void aim(int index) {
        dtPolyRef polygon = 0;
        const glm::vec3 target = onMesh(points_.next(), &polygon);
        crowd_->requestMoveTarget(index, polygon, &target.x);
    }

    NavMeshPtr mesh_;
    NavQueryPtr query_;
    dtQueryFilter filter_;
    CrowdPtr crowd_;
    RandomPoints points_;
};

template <class Walk>
double timedFrame(Walk& walk) {
    const auto start = std::chrono::steady_clock::now();
    walk.frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Mean seconds a frame of two walks played side by side, each iteration a frame of `measured` (the
// bench's time) and one of `reference`, after `warmUp` frames of both. New destinations are handed
// out between frames, outside the measured time, in both.
template <class Measured, class Reference>
std::pair<double, double> sideBySide(benchmark::State& state, Measured& measured, Reference& reference, int warmUp) {
    for (int i = 0; i < warmUp; ++i) {
        measured.frame();
        measured.retarget();
        reference.frame();
        reference.retarget();
    }
    double measuredSeconds = 0.0, referenceSeconds = 0.0;
    for (auto _ : state) {
        const double seconds = timedFrame(measured);
        measuredSeconds += seconds;
        referenceSeconds += timedFrame(reference);
        state.SetIterationTime(seconds);
        measured.retarget();
        reference.retarget();
    }
    const double frames = static_cast<double>(state.iterations());
    return {measuredSeconds / frames, referenceSeconds / frames};
}

void BM_AgentsWalking(benchmark::State& state) {
    Log::setEcho(false);
    const int count = static_cast<int>(state.range(0));
    LayerWalk layer(count);
    DetourWalk bare(layer.mesh(), count);
    const auto [layerSeconds, bareSeconds] = sideBySide(state, layer, bare, warmUpFrames);
    state.counters["layer_us"] = layerSeconds * 1e6;
    state.counters["detour_us"] = bareSeconds * 1e6;
    state.counters["ratio"] = layerSeconds / bareSeconds;
}
BENCHMARK(BM_AgentsWalking)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Half the agents holding the points they walked to, the others walking on among them: the crowd
// with the still agents' avoidance sampling left out (the measured time) and with everyone
// sampling, side by side on the same walks.
void BM_HalfHoldingStill(benchmark::State& state) {
    Log::setEcho(false);
    const int count = static_cast<int>(state.range(0));
    LayerWalk skipping(count, true, 2), sampling(count, false, 2);
    const auto [skippingSeconds, samplingSeconds] = sideBySide(state, skipping, sampling, 4 * warmUpFrames);
    state.counters["skipping_us"] = skippingSeconds * 1e6;
    state.counters["all_sampling_us"] = samplingSeconds * 1e6;
    state.counters["sampled_share"] = skipping.sampledShare();
}
BENCHMARK(BM_HalfHoldingStill)->Arg(50)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
