#include "engine/nav/detail/bake_key.h"

#include "engine/nav/nav_bake_settings.h"
#include "engine/physics/static_geometry.h"

namespace aegis {
namespace {
// Raised whenever the bake produces different meshes from the same input.
constexpr std::uint32_t bakeVersion = 1;
}  // namespace

void Fnv1a64::add(std::span<const std::byte> bytes) {
    for (const std::byte b : bytes) {
        hash_ ^= static_cast<std::uint64_t>(b);
        hash_ *= 1099511628211ull;
    }
}

std::uint64_t fnv1a64(std::span<const std::byte> bytes) {
    Fnv1a64 hash;
    hash.add(bytes);
    return hash.value();
}

std::uint64_t navBakeKey(const TriangleSoup& soup, const NavBakeSettings& settings) {
    Fnv1a64 hash;
    hash.addValue(bakeVersion);
    // Counts first, so moving a vertex from one array into the other changes the key.
    hash.addValue(static_cast<std::uint64_t>(soup.vertices.size()));
    hash.addValue(static_cast<std::uint64_t>(soup.indices.size()));
    for (const glm::vec3& v : soup.vertices) {
        hash.addValue(v.x);
        hash.addValue(v.y);
        hash.addValue(v.z);
    }
    hash.add(std::as_bytes(std::span(soup.indices)));
    // Field by field: the struct's padding bytes are not part of the settings.
    for (const float f :
         {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb, settings.agentMaxSlope, settings.cellSize,
          settings.cellHeight, settings.maxEdgeLength, settings.maxEdgeError, settings.minRegionArea,
          settings.mergeRegionArea, settings.detailSampleDistance, settings.detailSampleMaxError})
        hash.addValue(f);
    return hash.value();
}

}  // namespace aegis
