#pragma once
// A level's navigation mesh, read from the bake cache when the same geometry was baked with the
// same settings before, and baked (then cached) otherwise. Says in the log what it did.
#include <memory>

#include "engine/nav/detail/detour_mesh.h"
#include "engine/nav/navigation_service.h"

namespace aegis {

class NavMeshCache;

struct ReadyMesh {
    std::unique_ptr<DetourMesh> mesh;  // null when the bake failed
    NavBakeReport report;
};

ReadyMesh loadOrBake(const TriangleSoup& geometry, const NavBakeSettings& settings, const NavMeshCache& cache);

}  // namespace aegis
