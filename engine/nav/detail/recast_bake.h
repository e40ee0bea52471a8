#pragma once
// The bake itself: level triangles carved into a voxel grid, walkable floors traced into polygons
// and packed as one Detour tile.
#include <string>
#include <vector>

namespace aegis {

struct TriangleSoup;
struct NavBakeSettings;

struct BakedTile {
    std::vector<unsigned char> data;  // the Detour tile, empty when the bake failed
    std::string error;                // why it failed
};

BakedTile bakeNavTile(const TriangleSoup& soup, const NavBakeSettings& settings);

// Why a soup cannot be baked (no triangles, indices out of range, vertices that are not finite),
// or "" when it can.
std::string checkSoup(const TriangleSoup& soup);

}  // namespace aegis
