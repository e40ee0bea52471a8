// The navigation tile loader on arbitrary bytes: a tile the checks let through must load into
// Detour and answer queries without reading outside itself.
#include <cstdint>
#include <span>
#include <string>

#include "engine/nav/detail/detour_mesh.h"
#include "engine/nav/detail/tile_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> tile(data, size);
    if (!aegis::checkDetourTile(tile).empty()) return 0;
    std::string error;
    const auto mesh = aegis::DetourMesh::load(tile, error);
    if (!mesh) return 0;
    const glm::vec3 points[] = {{0, 0, 0}, {3, 0, -2}, {-5, 1, 4}, {100, 0, 100}};
    for (const glm::vec3& from : points) {
        const auto start = mesh->nearestAnywhere(from);
        if (!start) continue;
        for (const glm::vec3& to : points) {
            if (const auto end = mesh->nearestAnywhere(to)) (void)mesh->path(*start, *end);
            (void)mesh->raycast(*start, to);
        }
    }
    return 0;
}
