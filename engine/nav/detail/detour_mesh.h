#pragma once
// A baked tile loaded into Detour, with the query object that answers "where is the nearest
// walkable point" and "which way round".
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/nav/detail/detour_ptr.h"
#include "engine/nav/nav_path.h"

namespace aegis {

struct MeshPoint {
    dtPolyRef polygon = 0;
    glm::vec3 position{0.0f};
};

class DetourMesh {
public:
    // Null (and why in `error`) when Detour does not accept the tile.
    static std::unique_ptr<DetourMesh> load(std::span<const unsigned char> tile, std::string& error);

    // The nearest walkable point within a box of these half extents around `point`.
    std::optional<MeshPoint> nearest(const glm::vec3& point, const glm::vec3& halfExtents) const;
    // The nearest walkable point however far away: the box grows until it is certain. None for a
    // point that is not finite.
    std::optional<MeshPoint> nearestAnywhere(const glm::vec3& point) const;

    NavPath path(const MeshPoint& from, const MeshPoint& to) const;
    // Metres along the straight route through a polygon corridor from `start` to `end` (clamped
    // to the corridor's last polygon when it falls short).
    float corridorLength(const glm::vec3& start, const glm::vec3& end, const dtPolyRef* corridor, int count) const;
    NavRaycastHit raycast(const MeshPoint& from, const glm::vec3& to) const;

    int polygonCount() const;
    std::span<const unsigned char> tileData() const;
    dtNavMesh& navMesh() { return *mesh_; }
    const dtQueryFilter& filter() const { return filter_; }

private:
    DetourMesh() = default;
    // Fills `straight` (three floats per corner); the corner count.
    int straightPath(const glm::vec3& start, const glm::vec3& end, const dtPolyRef* corridor, int count,
                     float* straight) const;

    NavMeshPtr mesh_;
    NavQueryPtr query_;
    dtQueryFilter filter_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
};

}  // namespace aegis
