/*
 * Turns level triangles into the bytes of one Detour tile. bakeNavTile refuses unusable geometry
 * and settings first, then runs Recast's stages in order, each built on earlier ones: voxels and
 * regions in voxelize, then outlines, polygons, sampled heights and the packed tile. The stages
 * share one rcConfig and one BakeContext, whose first logged error is added to the message of the
 * stage that failed. A failure comes back as an empty tile with a message, and the owning pointers
 * free whatever was built so far.
 */
#include "engine/nav/detail/recast_bake.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/nav/nav_bake_settings.h"
#include "engine/physics/static_geometry.h"

namespace aegis {
namespace {

// The voxel stages are freed with Recast's own functions.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Keeps Recast's first error, so a failed bake is told in one line with its cause.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) { enableTimer(false); }
    const std::string& firstError() const { return firstError_; }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && firstError_.empty())
            firstError_.assign(message, static_cast<std::size_t>(length));
    }

private:
    std::string firstError_;
};

constexpr unsigned short walkableFlag = 1;  // Detour's default filter passes polygons with any flag set
// Detour accepts at most DT_VERTS_PER_POLYGON corners, which is 6; dtCreateNavMeshData fails above
// that.
constexpr int vertsPerPoly = 6;
// At a cell size of 0.3 m this is a square of about 1229 m a side. The limit is on the product, so
// a narrow level may be longer.
constexpr long long maxGridCells = 4096LL * 4096LL;

rcConfig recastConfig(const NavBakeSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding errs toward a bigger agent
    // with a shorter step. With cells 0.3 m wide and 0.2 m high, a height of 1.9 m becomes 10
    // cells (from 9.5), a climb of 0.5 m becomes 2 (from 2.5) and a radius of 0.4 m becomes 2
    // (from 1.33).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxEdgeError;
    const float cellArea = s.cellSize * s.cellSize;
    // Recast counts region areas in cells: 2 square metres at 0.3 m cells is 2 / 0.09, so 22
    // cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / cellArea);
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / cellArea);
    cfg.maxVertsPerPoly = vertsPerPoly;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Rounds to the nearest whole cell, so an extent under half a cell gives 0, which bakeNavTile
    // refuses.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

std::string checkSettings(const NavBakeSettings& s) {
    // Phrased as conditions that must hold, so a NaN fails them. The cell sizes are divisors in
    // recastConfig and cannot be 0; radius and climb can.
    const bool positive = s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.agentRadius >= 0.0f &&
                          s.agentMaxClimb >= 0.0f;
    if (!positive) return "the bake settings need a positive cell size, cell height and agent height";
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) return "the walkable slope must lie in [0, 90) degrees";
    return {};
}

struct WalkableVoxels {
    RecastPtr<rcCompactHeightfield> field;  // null when voxelizing failed
    std::string error;
};

// The walkable voxels of the level, eroded by the agent's radius and split into regions.
WalkableVoxels voxelize(BakeContext& ctx, const rcConfig& cfg, const std::vector<glm::vec3>& vertices,
                        const std::vector<int>& indices) {
    // Recast reads plain floats, three to a vertex, which is how glm::vec3 lies in memory. front()
    // needs a vertex to exist, which checkSoup has established.
    const float* verts = &vertices.front().x;
    const int vertexCount = static_cast<int>(vertices.size());
    const int triangleCount = static_cast<int>(indices.size() / 3);

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {nullptr, "the level is too large for the voxel grid"};
    // rcMarkWalkableTriangles writes only the triangles gentle enough to walk on, so the others
    // must already be RC_NULL_AREA.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, indices.data(), triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, indices.data(), areas.data(), triangleCount, *solid,
                              cfg.walkableClimb))
        return {nullptr, "its triangles could not be voxelized"};
    // Steps are walked up, ledges are not walked off, and nothing is walked under a low ceiling.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // The low obstacle filter has to come before these two: it can make spans walkable again and
    // would undo their work.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open))
        return {nullptr, "its walkable voxels could not be gathered"};
    // The later stages read only the compact field, so the solid one is freed before they
    // allocate.
    solid.reset();
    // Erosion comes first so that regions cover only where the agent's centre may stand, and
    // rcBuildRegions needs the distance field. The 0 is the border width: a single tile has no
    // neighbours to overlap.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open) || !rcBuildDistanceField(&ctx, *open) ||
        !rcBuildRegions(&ctx, *open, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return {nullptr, "its walkable area could not be split into regions"};
    return {std::move(open), std::string()};
}

}  // namespace

std::string checkSoup(const TriangleSoup& soup) {
    if (soup.indices.empty() || soup.vertices.empty()) return "the level has no static geometry";
    if (soup.indices.size() % 3 != 0)
        return "the level geometry has " + std::to_string(soup.indices.size()) +
               " indices, not a whole number of triangles";
    // Recast uses these indices without checking them. With 8 vertices, 0 to 7 pass, while 8 and
    // -1 are refused.
    for (const int index : soup.indices)
        if (index < 0 || static_cast<std::size_t>(index) >= soup.vertices.size())
            return "the level geometry has index " + std::to_string(index) + " for " +
                   std::to_string(soup.vertices.size()) + " vertices";
    for (const glm::vec3& v : soup.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "the level geometry has a vertex that is not a finite number";
    return {};
}

BakedTile bakeNavTile(const TriangleSoup& soup, const NavBakeSettings& settings) {
    if (auto error = checkSoup(soup); !error.empty()) return {{}, std::move(error)};
    if (auto error = checkSettings(settings); !error.empty()) return {{}, std::move(error)};

    // Recast lays its walkable surface one cell height above the voxels it stands on; the level
    // is baked that much lower so walkers' feet meet the floor.
    std::vector<glm::vec3> lowered = soup.vertices;
    // With cells 0.2 m high, a floor at 0 is baked at -0.2. The bounds are taken after this loop,
    // so the box moves down with the vertices.
    for (glm::vec3& v : lowered) v.y -= settings.cellHeight;

    float bmin[3];
    float bmax[3];
    rcCalcBounds(&lowered.front().x, static_cast<int>(lowered.size()), bmin, bmax);
    const rcConfig cfg = recastConfig(settings, bmin, bmax);
    if (cfg.width <= 0 || cfg.height <= 0) return {{}, "the level geometry has no extent across the ground"};
    // One tile holds the whole level; past this the voxel grid alone would take gigabytes.
    if (static_cast<long long>(cfg.width) * cfg.height > maxGridCells)
        return {{}, "the level is too large to bake at a cell size of " + std::to_string(cfg.cs) + " m"};
    BakeContext ctx;
    const auto because = [&ctx](std::string what) {
        return BakedTile{{}, ctx.firstError().empty() ? what : what + " (" + ctx.firstError() + ")"};
    };

    WalkableVoxels voxels = voxelize(ctx, cfg, lowered, soup.indices);
    if (!voxels.field) return because(voxels.error);
    // Still owned by voxels, which must outlive both the contour stage and the height sampling
    // further down.
    rcCompactHeightfield& open = *voxels.field;
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return because("the outlines of its walkable area could not be traced");
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
        return because("its walkable area could not be made into polygons");
    // A level of nothing but steep slopes gets this far without an error. Testing here names that
    // cause, where packing would fail with a vaguer message.
    if (polys->npolys == 0) return because("the level has no walkable surface");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return because("the heights of its walkable polygons could not be sampled");

    // rcBuildPolyMesh leaves the flags for the caller to fill in. A polygon whose flags stay 0 is
    // rejected by the default filter, so queries would not find it.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? walkableFlag : 0;

    // Zeroed, so the tile sits at grid position 0, 0 in layer 0 and has no off-mesh connections.
    // The pointers borrow from polys and detail, which must live until dtCreateNavMeshData has
    // copied from them.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants the agent's sizes in world units, not the cell counts held in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* raw = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &raw, &size)) return because("its polygons could not be packed for Detour");
    BakedTile tile;
    // raw comes from Detour's allocator, so its bytes are copied into the vector and the block
    // goes back through dtFree.
    tile.data.assign(raw, raw + size);
    dtFree(raw);
    return tile;
}

}  // namespace aegis
