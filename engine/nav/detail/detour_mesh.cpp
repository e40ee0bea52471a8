#include "engine/nav/detail/detour_mesh.h"

#include <array>
#include <cmath>
#include <cstring>

#include <recastnavigation/DetourAlloc.h>

#include "engine/nav/detail/tile_check.h"

namespace aegis {
namespace {

constexpr int queryNodes = 2048;    // enough for routes across a whole level of a few hundred polygons
constexpr int maxCorridor = 256;    // polygons in one route, as the crowd's own corridors
constexpr float firstReach = 1.0f;  // metres: most points asked about lie next to the mesh
constexpr float maxReach = 1e6f;    // metres: farther than any level reaches

const dtMeshTile& onlyTile(const dtNavMesh& mesh) { return *mesh.getTile(0); }

}  // namespace

std::unique_ptr<DetourMesh> DetourMesh::load(std::span<const unsigned char> tile, std::string& error) {
    if (error = checkDetourTile(tile); !error.empty()) return nullptr;
    std::unique_ptr<DetourMesh> mesh(new DetourMesh());
    mesh->mesh_.reset(dtAllocNavMesh());
    mesh->query_.reset(dtAllocNavMeshQuery());
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!mesh->mesh_ || !mesh->query_ || !data) {
        dtFree(data);
        error = "out of memory for the navigation mesh";
        return nullptr;
    }
    std::memcpy(data, tile.data(), tile.size());
    // With DT_TILE_FREE_DATA the mesh owns the bytes once it accepted them, and only then.
    if (dtStatusFailed(mesh->mesh_->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "Detour rejected the navigation tile";
        return nullptr;
    }
    if (dtStatusFailed(mesh->query_->init(mesh->mesh_.get(), queryNodes))) {
        error = "the navigation query could not be set up";
        return nullptr;
    }
    const dtMeshHeader& header = *onlyTile(*mesh->mesh_).header;
    mesh->boundsMin_ = glm::vec3(header.bmin[0], header.bmin[1], header.bmin[2]);
    mesh->boundsMax_ = glm::vec3(header.bmax[0], header.bmax[1], header.bmax[2]);
    return mesh;
}

std::optional<MeshPoint> DetourMesh::nearest(const glm::vec3& point, const glm::vec3& halfExtents) const {
    MeshPoint found;
    const dtStatus status =
        query_->findNearestPoly(&point.x, &halfExtents.x, &filter_, &found.polygon, &found.position.x);
    if (dtStatusFailed(status) || found.polygon == 0) return std::nullopt;
    return found;
}

std::optional<MeshPoint> DetourMesh::nearestAnywhere(const glm::vec3& point) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return std::nullopt;
    // Once the box around the point holds the whole mesh, its answer is final.
    const glm::vec3 outside = point - glm::clamp(point, boundsMin_, boundsMax_);
    const float wholeMesh = glm::length(outside) + glm::length(boundsMax_ - boundsMin_);
    std::optional<MeshPoint> found;
    for (float reach = firstReach; reach < maxReach; reach *= 4.0f) {
        found = nearest(point, glm::vec3(reach));
        // A point found within `reach` is the nearest: anything closer would lie inside the box.
        if ((found && glm::distance(found->position, point) <= reach) || reach > wholeMesh) break;
    }
    return found;
}

int DetourMesh::straightPath(const glm::vec3& start, const glm::vec3& end, const dtPolyRef* corridor, int count,
                             float* straight) const {
    int corners = 0;
    if (count <= 0 || dtStatusFailed(query_->findStraightPath(&start.x, &end.x, corridor, count, straight, nullptr,
                                                              nullptr, &corners, maxCorridor)))
        return 0;
    return corners;
}

NavPath DetourMesh::path(const MeshPoint& from, const MeshPoint& to) const {
    // Left unfilled: Detour writes the entries it reports and only those are read, so zeroing
    // four kilobytes a query bought nothing.
    std::array<dtPolyRef, maxCorridor> corridor;
    int count = 0;
    if (dtStatusFailed(query_->findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &filter_,
                                        corridor.data(), &count, maxCorridor)) ||
        count == 0)
        return {};
    std::array<float, maxCorridor * 3> straight;
    const int corners = straightPath(from.position, to.position, corridor.data(), count, straight.data());
    NavPath path;
    path.status =
        corridor[static_cast<std::size_t>(count - 1)] == to.polygon ? NavPathStatus::Complete : NavPathStatus::Partial;
    for (int i = 0; i < corners; ++i)
        path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return path;
}

float DetourMesh::corridorLength(const glm::vec3& start, const glm::vec3& end, const dtPolyRef* corridor,
                                 int count) const {
    std::array<float, maxCorridor * 3> straight;  // as in path()
    const int corners = straightPath(start, end, corridor, count, straight.data());
    float length = 0.0f;
    for (int i = 1; i < corners; ++i)
        length += glm::distance(glm::vec3(straight[i * 3 - 3], straight[i * 3 - 2], straight[i * 3 - 1]),
                                glm::vec3(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]));
    return length;
}

NavRaycastHit DetourMesh::raycast(const MeshPoint& from, const glm::vec3& to) const {
    dtRaycastHit hit{};
    NavRaycastHit result;
    result.position = to;
    if (dtStatusSucceed(query_->raycast(from.polygon, &from.position.x, &to.x, &filter_, 0, &hit)) && hit.t <= 1.0f) {
        result.hit = true;
        result.position = from.position + (to - from.position) * hit.t;
        result.normal = glm::vec3(hit.hitNormal[0], hit.hitNormal[1], hit.hitNormal[2]);
    }
    result.distance = glm::distance(from.position, result.position);
    return result;
}

int DetourMesh::polygonCount() const { return onlyTile(*mesh_).header->polyCount; }

std::span<const unsigned char> DetourMesh::tileData() const {
    const dtMeshTile& tile = onlyTile(*mesh_);
    return {tile.data, static_cast<std::size_t>(tile.dataSize)};
}

}  // namespace aegis
