#pragma once
// A walkable route over the navigation mesh: the corner points an agent turns at, from the start
// to the end.
#include <vector>

#include <glm/glm.hpp>

namespace aegis {

enum class NavPathStatus {
    Invalid,  // no mesh near the start or the end
    Partial,  // the end cannot be reached: the route stops at the nearest reachable point
    Complete,
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;  // start, turns, end

    // Metres along the corners.
    float length() const;
};

// Where a straight walk over the mesh from one point toward another is stopped by the mesh's edge.
struct NavRaycastHit {
    bool hit = false;          // false: the whole way is walkable
    glm::vec3 position{0.0f};  // where the walk stops (the end when nothing is hit)
    glm::vec3 normal{0.0f};    // of the edge that was hit, horizontal
    float distance = 0.0f;     // metres walked before the stop
};

}  // namespace aegis
