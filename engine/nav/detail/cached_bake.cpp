/*
 * Turns level geometry into a loaded navigation mesh, from the cache when possible. The geometry
 * is checked, then hashed with the settings into a key; a cached tile under that key is used if it
 * loads, otherwise a new one is baked, loaded and stored. Each outcome fills in the report and
 * writes a log line.
 */
#include "engine/nav/detail/cached_bake.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/nav/detail/bake_key.h"
#include "engine/nav/detail/nav_cache.h"
#include "engine/nav/detail/recast_bake.h"

namespace aegis {
namespace {

ReadyMesh failed(NavBakeReport report, std::string error) {
    Log::line("Navigation mesh not baked: ", error, "; agents stay where they are");
    report.source = NavBakeReport::Source::Failed;
    report.error = std::move(error);
    return {nullptr, std::move(report)};
}

// Null means the caller has to bake, whether nothing was read or what was read did not load.
std::unique_ptr<DetourMesh> fromCache(const NavMeshCache& cache, std::uint64_t key) {
    std::string problem;
    std::unique_ptr<DetourMesh> mesh;
    if (auto tile = cache.load(key, problem)) {
        mesh = DetourMesh::load(*tile, problem);
        // Dropped so the same tile is not met again under this key, even if storing the new bake
        // fails.
        if (!mesh) cache.discard(key);
    }
    if (!problem.empty())
        Log::line("Navigation cache file ", cache.fileFor(key).string(), " ignored (", problem,
                  "); removed it and baking again");
    return mesh;
}

}  // namespace

ReadyMesh loadOrBake(const TriangleSoup& geometry, const NavBakeSettings& settings, const NavMeshCache& cache) {
    NavBakeReport report;
    if (auto error = checkSoup(geometry); !error.empty()) return failed(std::move(report), std::move(error));
    report.key = navBakeKey(geometry, settings);

    if (auto mesh = fromCache(cache, report.key)) {
        report.source = NavBakeReport::Source::Cache;
        report.polygonCount = mesh->polygonCount();
        Log::line("Navigation mesh read from cache ", cache.fileFor(report.key).string(), ": ", report.polygonCount,
                  " polygons");
        return {std::move(mesh), std::move(report)};
    }

    const auto started = std::chrono::steady_clock::now();
    BakedTile tile = bakeNavTile(geometry, settings);
    if (tile.data.empty()) return failed(std::move(report), std::move(tile.error));
    std::string error;
    // Loading copies the bytes, so `tile.data` is still whole for the cache below, and only a tile
    // that loaded gets stored.
    auto mesh = DetourMesh::load(tile.data, error);
    if (!mesh) return failed(std::move(report), std::move(error));
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    report.source = NavBakeReport::Source::Baked;
    report.polygonCount = mesh->polygonCount();
    Log::line("Navigation mesh baked: ", report.polygonCount, " polygons in ", milliseconds, " ms");
    // A failed store costs only a new bake next time; the mesh is still returned.
    if (auto problem = cache.store(report.key, tile.data); !problem.empty())
        Log::line("Navigation mesh not cached: ", problem);
    return {std::move(mesh), std::move(report)};
}

}  // namespace aegis
