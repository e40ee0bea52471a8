/*
 * Owns the level's walkable mesh and the crowd that walks on it. A scene load collects the static
 * geometry and bakes it, or reads the result back from the cache, and bake() swaps the new mesh in
 * under the crowd. Once a frame, after the late updates, the stage handler looks again at a
 * freshly loaded level if asked to and then steps the crowd by the frame's game time. Path, sample
 * and raycast queries go straight to the current mesh and give an empty result without one.
 */
#include "engine/nav/navigation_service.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/processor_time.h"
#include "engine/nav/detail/agent_crowd.h"
#include "engine/nav/detail/cached_bake.h"
#include "engine/nav/detail/nav_cache.h"
#include "engine/physics/static_geometry.h"

namespace aegis {

struct NavigationService::Impl {
    Impl(Engine& e, NavigationSettings s) : engine(e), settings(std::move(s)) {}

    Engine& engine;
    NavigationSettings settings;
    NavBakeReport report;
    // Declared before the crowd, which walks on it: the crowd is released first.
    std::unique_ptr<DetourMesh> mesh;
    AgentCrowd crowd;
    int stageHandler = 0;
    int sceneListener = 0;
    double lastStepSeconds = 0.0;
    double lastStepProcessorSeconds = 0.0;
    // A scene's start hooks may show or hide its level geometry (the mission shows the chosen
    // level when it starts), so the first frame after a load looks again.
    bool recheckAfterLoad = false;
    TriangleSoup baked;
    // Read from the key file at the first bake that needs it; without one the cache is off.
    std::optional<NavCacheKey> cacheKey;
    bool cacheKeyRead = false;
    // Drawn once per service, so every cache opened without a key file uses the same key for the
    // whole run.
    const NavCacheKey runKey = randomNavCacheKey();

    NavMeshCache cache() {
        if (settings.cacheKeyFile.empty()) return NavMeshCache(settings.cacheFolder, runKey);
        if (!cacheKeyRead) {
            // Set before the attempt, so a key file that fails is tried and logged once rather
            // than at every bake; naming another key file clears it again.
            cacheKeyRead = true;
            std::string error;
            cacheKey = loadOrCreateNavCacheKey(settings.cacheKeyFile, error);
            if (!cacheKey) Log::line("Navigation cache off for this run: its key ", error);
        }
        // An empty folder turns the cache off, so the key passed along with it does not matter.
        if (!cacheKey) return NavMeshCache({}, runKey);
        return NavMeshCache(settings.cacheFolder, *cacheKey);
    }
};

NavigationService::NavigationService(Engine& engine, NavigationSettings settings)
    : impl_(std::make_unique<Impl>(engine, std::move(settings))) {
    impl_->crowd.setSkipStillAvoidance(impl_->settings.skipStillAvoidance);
    // After the scripts' late updates: destinations set this frame are walked this frame, and
    // the frame is drawn with the agents where they now are.
    impl_->stageHandler = engine.addStageHandler(FrameStage::AfterLateUpdate, [this] {
        if (impl_->recheckAfterLoad) {
            impl_->recheckAfterLoad = false;
            TriangleSoup now = collectStaticGeometry(impl_->engine.world());
            // Compared exactly, vertices and indices both: a start hook that hides one box takes
            // its triangles out of the new soup, the two differ and the level is baked again. An
            // unchanged level costs this one comparison and no second bake.
            if (now.vertices != impl_->baked.vertices || now.indices != impl_->baked.indices) bake(now);
        }
        // The clocks start after the possible bake above, so the step times cover the crowd alone.
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = threadProcessorSeconds();
        impl_->crowd.update(impl_->engine.clock().deltaTime());
        impl_->lastStepProcessorSeconds = threadProcessorSeconds() - processorStart;
        impl_->lastStepSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    impl_->sceneListener = engine.scenes().addSceneLoadedListener([this](const std::string&) {
        rebake();
        impl_->recheckAfterLoad = true;
    });
}

NavigationService::~NavigationService() {
    // Both callbacks hold `this`, so they are taken off before impl_ goes; the engine has to be
    // alive still at this point.
    impl_->engine.removeStageHandler(impl_->stageHandler);
    impl_->engine.scenes().removeSceneLoadedListener(impl_->sceneListener);
}

const NavigationSettings& NavigationService::settings() const { return impl_->settings; }
double NavigationService::lastStepSeconds() const { return impl_->lastStepSeconds; }
double NavigationService::lastStepProcessorSeconds() const { return impl_->lastStepProcessorSeconds; }
int NavigationService::lastStepAgents() const { return impl_->crowd.lastStep().agents; }
int NavigationService::lastStepSampling() const { return impl_->crowd.lastStep().sampling; }
void NavigationService::setCacheFolder(std::filesystem::path folder) {
    impl_->settings.cacheFolder = std::move(folder);
}
void NavigationService::setCacheKeyFile(std::filesystem::path file) {
    impl_->settings.cacheKeyFile = std::move(file);
    // Makes the next bake read the new file instead of keeping the key, or the failure, of the old
    // one.
    impl_->cacheKeyRead = false;
}
void NavigationService::setBakeSettings(const NavBakeSettings& bake) { impl_->settings.bake = bake; }

const NavBakeReport& NavigationService::rebake() { return bake(collectStaticGeometry(impl_->engine.world())); }

const NavBakeReport& NavigationService::bake(const TriangleSoup& geometry) {
    // Kept whether or not the bake succeeds, so the look after a load compares with what was last
    // tried and does not repeat a failed bake on the same geometry.
    impl_->baked = geometry;
    ReadyMesh ready = loadOrBake(geometry, impl_->settings.bake, impl_->cache());
    // The crowd moves to the new mesh before the old one is released.
    std::unique_ptr<DetourMesh> previous = std::move(impl_->mesh);
    impl_->mesh = std::move(ready.mesh);
    impl_->crowd.setMesh(impl_->mesh.get());
    previous.reset();
    impl_->report = std::move(ready.report);
    return impl_->report;
}

const NavBakeReport& NavigationService::lastBake() const { return impl_->report; }
bool NavigationService::hasMesh() const { return impl_->mesh != nullptr; }

std::optional<glm::vec3> NavigationService::samplePosition(const glm::vec3& point, float maxDistance) const {
    // Written as a negated >= so that a NaN distance is refused along with negative ones.
    if (!impl_->mesh || !(maxDistance >= 0.0f)) return std::nullopt;
    const auto found = impl_->mesh->nearest(point, glm::vec3(maxDistance));
    // The limit goes into the search once per axis, so a point 0.9 m off along both x and z could
    // be found for a limit of 1 m; it is about 1.27 m away and is refused here.
    if (!found || glm::distance(found->position, point) > maxDistance) return std::nullopt;
    return found->position;
}

NavPath NavigationService::calculatePath(const glm::vec3& from, const glm::vec3& to) const {
    if (!impl_->mesh) return {};
    const auto start = impl_->mesh->nearestAnywhere(from);
    const auto end = impl_->mesh->nearestAnywhere(to);
    if (!start || !end) return {};
    return impl_->mesh->path(*start, *end);
}

NavRaycastHit NavigationService::raycast(const glm::vec3& from, const glm::vec3& to) const {
    if (!impl_->mesh) return {};
    const auto start = impl_->mesh->nearestAnywhere(from);
    if (!start) return {};
    return impl_->mesh->raycast(*start, to);
}

std::span<const unsigned char> NavigationService::meshData() const {
    // The span owns nothing: fetch it again after a bake, which releases the mesh it came from.
    return impl_->mesh ? impl_->mesh->tileData() : std::span<const unsigned char>();
}

AgentCrowd& NavigationService::crowd() { return impl_->crowd; }

// Agents look the service up when they are enabled, so install it before that; one enabled earlier
// stays out of the crowd until it is enabled again.
NavigationService& installNavigation(Engine& engine, NavigationSettings settings) {
    return engine.install(std::make_unique<NavigationService>(engine, std::move(settings)));
}

}  // namespace aegis
