#pragma once
// Navigation for the level: the walkable mesh baked from the level's static geometry whenever a
// scene loads (read back from the bake cache when the level has not changed), the questions
// gameplay asks of it, and the crowd that walks every NavMeshAgent in game time (nothing moves
// while the time scale is 0).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/nav/cache_folder.h"
#include "engine/nav/nav_bake_settings.h"
#include "engine/nav/nav_path.h"

namespace aegis {

class Engine;
class AgentCrowd;
struct TriangleSoup;

struct NavigationSettings {
    NavBakeSettings bake;
    std::filesystem::path cacheFolder = defaultNavCacheFolder();  // empty: bakes are not kept on disk
    // The key that signs cache files, kept beside the settings; empty: a key for this run only,
    // so files of earlier runs are baked again rather than trusted.
    std::filesystem::path cacheKeyFile;
    // Agents holding still skip their avoidance sampling, which could only keep them still.
    // Off: everyone samples every frame (the reference the shortcut is checked and measured
    // against); walks are the same either way.
    bool skipStillAvoidance = true;
};

struct NavBakeReport {
    enum class Source { None, Baked, Cache, Failed };
    Source source = Source::None;
    std::uint64_t key = 0;  // of the geometry and settings, and the name of the cache file
    int polygonCount = 0;
    std::string error;  // why there is no mesh (Failed)

    bool fromCache() const { return source == Source::Cache; }
};

class NavigationService {
public:
    explicit NavigationService(Engine& engine, NavigationSettings settings = {});
    ~NavigationService();
    NavigationService(const NavigationService&) = delete;
    NavigationService& operator=(const NavigationService&) = delete;

    const NavigationSettings& settings() const;
    // Both take effect at the next bake.
    void setCacheFolder(std::filesystem::path folder);
    void setCacheKeyFile(std::filesystem::path file);
    void setBakeSettings(const NavBakeSettings& bake);

    // Bakes from the static colliders of the world, as a scene load does.
    const NavBakeReport& rebake();
    // Bakes from given geometry (tools and tests). Bad or empty geometry leaves no mesh: one log
    // line says why, and agents stay where they are.
    const NavBakeReport& bake(const TriangleSoup& geometry);
    const NavBakeReport& lastBake() const;
    bool hasMesh() const;

    // The nearest walkable point within maxDistance of `point`.
    std::optional<glm::vec3> samplePosition(const glm::vec3& point, float maxDistance) const;
    // The way an agent standing at `from` walks to `to`: both ends go to their nearest walkable
    // points, and an end that cannot be reached gives a Partial path to the nearest point that can.
    NavPath calculatePath(const glm::vec3& from, const glm::vec3& to) const;
    // A straight walk over the mesh from the walkable point nearest `from` toward `to`.
    NavRaycastHit raycast(const glm::vec3& from, const glm::vec3& to) const;
    // Real seconds the crowd took to walk every agent in the last frame, for benchmarks.
    double lastStepSeconds() const;
    // The processor time of this thread it took, which other programs on the machine do not inflate.
    double lastStepProcessorSeconds() const;
    // Agents in the crowd in the last frame, and how many of them sampled avoidance.
    int lastStepAgents() const;
    int lastStepSampling() const;
    // The baked Detour tile (empty without a mesh), for tools that inspect or measure it.
    std::span<const unsigned char> meshData() const;

private:
    friend class NavMeshAgent;
    AgentCrowd& crowd();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

NavigationService& installNavigation(Engine& engine, NavigationSettings settings = {});

}  // namespace aegis
