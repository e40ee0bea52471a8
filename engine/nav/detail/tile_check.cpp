/*
 * Decides whether a block of bytes can be handed to Detour, which follows the indices inside a
 * tile without checking them. checkDetourTile copies out the header, and checkHeader must pass
 * before readSections slices the rest, since the counts it has compared with the size keep the
 * copies in range. The section checks then run in a fixed order, later ones using indices that
 * earlier ones have tested. Each check returns an empty string or a reason, and the first reason
 * ends the run.
 */
#include "engine/nav/detail/tile_check.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>

namespace aegis {
namespace {

// Detour pads each section to a multiple of four bytes: 5 becomes 8, and 8 stays 8. The sum is
// done in 64 bits so that large counts do not overflow it.
constexpr std::int64_t align4(std::int64_t n) { return (n + 3) & ~std::int64_t{3}; }

// A copy of each section, so nothing is read through a misaligned pointer into the file.
template <class T>
std::vector<T> section(std::span<const unsigned char> tile, std::int64_t& offset, int count) {
    // The range is not checked here; checkHeader must have passed. offset moves on by the padded
    // size, so calls have to follow the order of the sections in the tile.
    std::vector<T> items(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(items.data(), tile.data() + offset, sizeof(T) * items.size());
    offset += align4(static_cast<std::int64_t>(sizeof(T)) * count);
    return items;
}

// Far beyond any level, yet small enough that no distance Detour works out overflows.
constexpr float maxCoordinate = 1e6f;

// Every point lies in the tile's box, give or take a margin for the detail heights.
bool insideBounds(const std::vector<float>& points, const dtMeshHeader& h) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int axis = static_cast<int>(i % 3);
        // For an axis from 0 to 20 the margin is 1 + 2 = 3, so values from -3 to 23 pass. The test
        // below is negated so that a NaN fails it.
        const float margin = 1.0f + 0.1f * (h.bmax[axis] - h.bmin[axis]);
        if (!(points[i] >= h.bmin[axis] - margin && points[i] <= h.bmax[axis] + margin)) return false;
    }
    return true;
}

struct Sections {
    std::vector<float> verts;
    std::vector<dtPoly> polys;
    std::vector<dtPolyDetail> detailMeshes;
    std::vector<float> detailVerts;
    std::vector<unsigned char> detailTris;
    std::vector<dtBVNode> bvTree;
    std::vector<dtOffMeshConnection> offMeshCons;
};

std::string checkHeader(const dtMeshHeader& h, std::size_t size) {
    if (h.magic != DT_NAVMESH_MAGIC) return "it is not a Detour tile";
    if (h.version != DT_NAVMESH_VERSION) return "it is a Detour tile of version " + std::to_string(h.version);
    // Our bakes are a single tile at the origin of the grid; Detour hashes the position.
    if (h.x != 0 || h.y != 0 || h.layer != 0) return "it is not the single tile of a level";
    // Negative counts are refused before the sizes are added up, where one could cancel out
    // another count that is too large.
    const int counts[] = {h.polyCount,      h.vertCount,   h.maxLinkCount,    h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase};
    for (const int count : counts)
        if (count < 0) return "its header holds a negative count";
    if (h.polyCount == 0 || h.vertCount < 3) return "it holds no polygons";
    // Ground polygons come first and off-mesh connections last: 10 polygons with 2 connections put
    // offMeshBase at 8, and then there must be 8 detail meshes, one per ground polygon.
    if (h.offMeshConCount > h.polyCount || h.offMeshBase != h.polyCount - h.offMeshConCount)
        return "its off-mesh connections do not follow its polygons";
    if (h.detailMeshCount != h.offMeshBase) return "its detail meshes do not match its polygons";
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(h.bmin[axis]) <= maxCoordinate && std::fabs(h.bmax[axis]) <= maxCoordinate))
            return "its bounds are not a box";
    // Only the height may have no extent, as on a perfectly flat level.
    if (!(h.bmin[0] < h.bmax[0]) || !(h.bmin[1] <= h.bmax[1]) || !(h.bmin[2] < h.bmax[2]))
        return "its bounds are not a box";
    if (!std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb) ||
        !std::isfinite(h.bvQuantFactor) || h.bvQuantFactor < 0)
        return "its agent sizes are not numbers";

    // A vertex takes 12 bytes (three floats) and a detail triangle 4 (three corners and a flag
    // byte). As no term is negative, a sum equal to the tile's size means that each section lies
    // inside it.
    const std::int64_t needed =
        align4(sizeof(dtMeshHeader)) + align4(std::int64_t{12} * h.vertCount) +
        align4(std::int64_t{sizeof(dtPoly)} * h.polyCount) + align4(std::int64_t{sizeof(dtLink)} * h.maxLinkCount) +
        align4(std::int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount) + align4(std::int64_t{12} * h.detailVertCount) +
        align4(std::int64_t{4} * h.detailTriCount) + align4(std::int64_t{sizeof(dtBVNode)} * h.bvNodeCount) +
        align4(std::int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
    if (needed != static_cast<std::int64_t>(size))
        return "its header says " + std::to_string(needed) + " bytes, the tile has " + std::to_string(size);
    return {};
}

Sections readSections(std::span<const unsigned char> tile, const dtMeshHeader& h) {
    // The reads follow the same order as the sum in checkHeader; out of order, one section's bytes
    // would be taken for another's.
    std::int64_t offset = align4(sizeof(dtMeshHeader));
    Sections s;
    s.verts = section<float>(tile, offset, h.vertCount * 3);
    s.polys = section<dtPoly>(tile, offset, h.polyCount);
    offset += align4(std::int64_t{sizeof(dtLink)} * h.maxLinkCount);  // links are built by Detour itself
    s.detailMeshes = section<dtPolyDetail>(tile, offset, h.detailMeshCount);
    s.detailVerts = section<float>(tile, offset, h.detailVertCount * 3);
    s.detailTris = section<unsigned char>(tile, offset, h.detailTriCount * 4);
    s.bvTree = section<dtBVNode>(tile, offset, h.bvNodeCount);
    s.offMeshCons = section<dtOffMeshConnection>(tile, offset, h.offMeshConCount);
    return s;
}

std::string checkPolygons(const dtMeshHeader& h, const Sections& s) {
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = s.polys[static_cast<std::size_t>(i)];
        const bool offMesh = i >= h.offMeshBase;
        if (p.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
            return "polygon " + std::to_string(i) + " is of the wrong kind";
        // Tested before the corners are walked, because verts and neis have room for only
        // DT_VERTS_PER_POLYGON entries.
        if (offMesh ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON))
            return "polygon " + std::to_string(i) + " has " + std::to_string(p.vertCount) + " corners";
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return "polygon " + std::to_string(i) + " names a missing vertex";
            const unsigned short n = p.neis[j];
            // Neighbours are stored one higher than their index, with 0 for none, so n may equal
            // polyCount: among 5 polygons, 5 means index 4. An entry with DT_EXT_LINK marks a tile
            // border and is no index.
            if (n != 0 && !(n & DT_EXT_LINK) && n > h.polyCount)
                return "polygon " + std::to_string(i) + " names a missing neighbour";
        }
    }
    return {};
}

// Twice the signed area of the corner at b, seen from above.
float turn(const float* a, const float* b, const float* c) {
    // Heights are left out. The x, z corners (0,0), (1,0), (1,1) give 1, the same corners in
    // reverse give -1, and three in a line give 0.
    return (b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]);
}

// A walk over the mesh (a raycast) steps from polygon to neighbour across shared edges and can
// circle for ever on a tangle: every polygon must be convex seen from above, and every neighbour
// must share the edge back.
std::string checkShape(const dtMeshHeader& h, const Sections& s) {
    const auto vertex = [&s](unsigned short v) { return &s.verts[std::size_t{v} * 3]; };
    for (int i = 0; i < h.offMeshBase; ++i) {
        const dtPoly& p = s.polys[static_cast<std::size_t>(i)];
        const int n = p.vertCount;
        // Holds the direction of the first real turn, which later corners must match. Corners in a
        // straight line count as 0 and are let through, but a polygon made of nothing else has no
        // area.
        int sign = 0;
        for (int j = 0; j < n; ++j) {
            const float t = turn(vertex(p.verts[j]), vertex(p.verts[(j + 1) % n]), vertex(p.verts[(j + 2) % n]));
            const int side = t > 0 ? 1 : t < 0 ? -1 : 0;
            if (side != 0 && sign != 0 && side != sign) return "polygon " + std::to_string(i) + " is not convex";
            if (side != 0) sign = side;
        }
        if (sign == 0) return "polygon " + std::to_string(i) + " has no area";
        for (int j = 0; j < n; ++j) {
            const unsigned short nei = p.neis[j];
            if (nei == 0 || (nei & DT_EXT_LINK)) continue;
            const dtPoly& other = s.polys[nei - 1u];
            // The neighbour must run the edge the other way and name this polygon in return. If
            // polygon 4 has an edge from vertex 7 to 9 with neighbour entry 6, then polygon 5
            // needs an edge from 9 to 7 with entry 5.
            bool sharesBack = false;
            for (int k = 0; k < other.vertCount && !sharesBack; ++k)
                sharesBack = other.verts[k] == p.verts[(j + 1) % n] &&
                             other.verts[(k + 1) % other.vertCount] == p.verts[j] && other.neis[k] == i + 1;
            if (!sharesBack) return "polygon " + std::to_string(i) + " and its neighbour do not share an edge";
        }
    }
    return {};
}

std::string checkDetail(const dtMeshHeader& h, const Sections& s) {
    for (int i = 0; i < h.detailMeshCount; ++i) {
        const dtPolyDetail& d = s.detailMeshes[static_cast<std::size_t>(i)];
        const dtPoly& p = s.polys[static_cast<std::size_t>(i)];
        // Added in 64 bits, since a large base plus a count could wrap round in 32 bits and look
        // small.
        if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
            std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount))
            return "detail mesh " + std::to_string(i) + " reaches past its section";
        // Detour finds the closest point of a polygon on the outline edges of its detail triangles,
        // and has none to start from without them.
        if (d.triCount == 0) return "detail mesh " + std::to_string(i) + " has no triangles";
        bool outlined = false;
        for (unsigned t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = &s.detailTris[(std::size_t{d.triBase} + t) * 4];
            // Numbers below p.vertCount name the polygon's own corners and the rest its extra
            // detail vertices: 4 corners and 3 extras allow 0 to 6.
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= p.vertCount + d.vertCount)
                    return "detail mesh " + std::to_string(i) + " names a missing vertex";
            // The fourth byte holds two flag bits for each of the triangle's three edges; the mask
            // picks the boundary bit of each, 1, 4 and 16.
            constexpr int anyBoundaryEdge =
                DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;
            outlined = outlined || (tri[3] & anyBoundaryEdge) != 0;
        }
        if (!outlined) return "detail mesh " + std::to_string(i) + " has no outline";
    }
    return {};
}

std::string checkBvTree(const dtMeshHeader& h, const Sections& s) {
    for (int i = 0; i < h.bvNodeCount; ++i) {
        // With 10 nodes, -6 at node 4 lands on 10, the end, while -7 would land beyond it. A
        // negative value skips at least one node, so a walk keeps moving forward. INT_MIN is
        // refused because it cannot be negated as an int.
        const int index = s.bvTree[static_cast<std::size_t>(i)].i;
        // A leaf names a polygon; an inner node says how many nodes to skip, landing at most at the end.
        if (index >= 0 ? index >= h.polyCount : (index == INT_MIN || std::int64_t{i} - index > h.bvNodeCount))
            return "its bounding volume tree is broken at node " + std::to_string(i);
    }
    return {};
}

std::string checkOffMesh(const dtMeshHeader& h, const Sections& s) {
    for (int i = 0; i < h.offMeshConCount; ++i) {
        const dtOffMeshConnection& c = s.offMeshCons[static_cast<std::size_t>(i)];
        // Connection i belongs to polygon offMeshBase + i. pos holds both end points as six
        // floats, so insideBounds sees two points.
        if (c.poly != h.offMeshBase + i || !insideBounds(std::vector<float>(c.pos, c.pos + 6), h) ||
            !(c.rad >= 0 && c.rad <= maxCoordinate))
            return "off-mesh connection " + std::to_string(i) + " is broken";
    }
    return {};
}

}  // namespace

std::string checkDetourTile(std::span<const unsigned char> tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return "the navigation tile is too short";
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof header);
    if (std::string problem = checkHeader(header, tile.size()); !problem.empty()) return problem;
    const Sections s = readSections(tile, header);
    if (!insideBounds(s.verts, header) || !insideBounds(s.detailVerts, header))
        return "its vertices lie outside its bounds";
    // checkPolygons has to come first: checkShape follows the vertex and neighbour numbers it has
    // tested, and checkDetail relies on its corner counts.
    for (auto* check : {checkPolygons, checkShape, checkDetail, checkBvTree, checkOffMesh})
        if (std::string problem = check(header, s); !problem.empty()) return problem;
    return {};
}

}  // namespace aegis
