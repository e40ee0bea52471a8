/*
 * Maps what a renderer asks for to the id of a mesh, building the mesh the first time its key is
 * seen. Both meshFor overloads end in meshWith, which makes the key, looks it up and otherwise
 * appends to the mesh list. An id is an index into that list, so meshes must not be removed or
 * reordered. The overload with an error bound first picks a number of sides, which becomes part of
 * the key.
 */
#include "engine/render/mesh_library.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_meshes.h"

namespace aegis {
namespace {

// NaN and infinity become 1, negatives lose their sign, and zero stays zero. `changed` catches NaN
// too, because the replaced 1 compares unequal to it.
glm::vec3 usableSize(const glm::vec3& size, bool& changed) {
    glm::vec3 s = size;
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(s[k])) s[k] = 1.0f;
        s[k] = std::abs(s[k]);
    }
    changed = s != size;
    return s;
}

constexpr int UsualSegments = 16;  // the generators' own detail

bool isRound(MeshShape shape) {
    return shape == MeshShape::Sphere || shape == MeshShape::Capsule || shape == MeshShape::Cylinder;
}

// The fewest sides (even, 6 to the usual 16) whose outline stays within `error` of the circle of
// `radius`: a side's middle sits radius * (1 - cos(pi / sides)) inside it.
int sidesWithin(float radius, float error) {
    // With an error as large as the radius any outline will do, so the fewest sides are returned.
    if (!(radius > error)) return 6;
    const float sides = math::Pi / std::acos(1.0f - error / radius);
    // Rounded up to an even count. Radius 0.1 and error 0.01 give pi / acos(0.9), about 6.97, so 8
    // sides; radius 0.5 with the same error gives about 15.7, so 16.
    const int even = 2 * static_cast<int>(std::ceil(sides * 0.5f));
    return std::clamp(even, 6, UsualSegments);
}

MeshData build(const MeshRenderer& r, const glm::vec3& size, int segments) {
    // 0 is the usual detail; fewer sides keep its proportion of rings to sides (16 sides: 8 rings
    // of a capsule, 10 of a sphere).
    const int sides = segments == 0 ? UsualSegments : segments;
    switch (r.shape) {
    case MeshShape::Box: return makeBoxMesh(size, r.fitsTextureToFace());
    case MeshShape::Ramp: return makeRampMesh(size);
    case MeshShape::Cylinder: return makeCylinderMesh(size.x, size.y, sides);
    case MeshShape::Capsule: return makeCapsuleMesh(size.x, size.y, sides, sides / 2);
    case MeshShape::Sphere: return makeSphereMesh(size.x, sides, sides * 10 / 16);
    case MeshShape::Plane: return makePlaneMesh(size.x, size.z);
    case MeshShape::Mesh: {
        int dropped = 0;
        MeshData mesh = makeTriangleMesh(r.vertices, r.indices, &dropped);
        // Logged once per distinct triangle list, since later requests find the built mesh by its
        // key.
        if (dropped > 0)
            Log::line("MeshRenderer on ", r.gameObject().path(), ": ", dropped,
                      " triangle(s) with bad indices or no area left out");
        return mesh;
    }
    }
    return makeBoxMesh(size);
}

}  // namespace

std::size_t MeshLibrary::meshFor(const MeshRenderer& renderer) { return meshWith(renderer, 0); }

std::size_t MeshLibrary::meshFor(const MeshRenderer& renderer, float outlineError) {
    if (!isRound(renderer.shape) || !(outlineError > 0.0f)) return meshFor(renderer);
    bool fixed = false;
    const int sides = sidesWithin(usableSize(renderer.size, fixed).x * 0.5f, outlineError);
    // A result of 16 is passed as 0 so that it shares the key of the usual mesh; otherwise the
    // same geometry would be stored twice.
    return meshWith(renderer, sides < UsualSegments ? sides : 0);
}

std::size_t MeshLibrary::meshWith(const MeshRenderer& renderer, int segments) {
    bool fixed = false;
    MeshKey key{renderer.shape, usableSize(renderer.size, fixed), 0,
                renderer.shape == MeshShape::Box && renderer.fitsTextureToFace(), segments};
    if (renderer.shape == MeshShape::Mesh) {
        key.size = glm::vec3(0.0f);  // triangle lists carry their own size
        key.content = renderer.meshContentKey();
        fixed = false;
    }
    if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    // Stays quiet for reduced meshes, so a bad size drawn at several levels of detail is reported
    // only for the usual one.
    if (fixed && segments == 0)
        Log::line("MeshRenderer on ", renderer.gameObject().path(), ": size (", renderer.size.x, ", ", renderer.size.y,
                  ", ", renderer.size.z, ") is not usable; drawn as (", key.size.x, ", ", key.size.y, ", ", key.size.z,
                  ")");
    meshes_.push_back(build(renderer, key.size, segments));
    ids_.emplace(key, meshes_.size() - 1);
    return meshes_.size() - 1;
}

}  // namespace aegis
