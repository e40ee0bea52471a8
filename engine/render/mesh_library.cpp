#include "engine/render/mesh_library.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_meshes.h"

namespace aegis {
namespace {

glm::vec3 usableSize(const glm::vec3& size, bool& changed) {
    glm::vec3 s = size;
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(s[k])) s[k] = 1.0f;
        s[k] = std::abs(s[k]);
    }
    changed = s != size;
    return s;
}

MeshData build(const MeshRenderer& r, const glm::vec3& size) {
    switch (r.shape) {
    case MeshShape::Box: return makeBoxMesh(size, r.fitsTextureToFace());
    case MeshShape::Ramp: return makeRampMesh(size);
    case MeshShape::Cylinder: return makeCylinderMesh(size.x, size.y);
    case MeshShape::Capsule: return makeCapsuleMesh(size.x, size.y);
    case MeshShape::Sphere: return makeSphereMesh(size.x);
    case MeshShape::Plane: return makePlaneMesh(size.x, size.z);
    case MeshShape::Mesh: {
        int dropped = 0;
        MeshData mesh = makeTriangleMesh(r.vertices, r.indices, &dropped);
        if (dropped > 0)
            Log::line("MeshRenderer on ", r.gameObject().path(), ": ", dropped,
                      " triangle(s) with bad indices or no area left out");
        return mesh;
    }
    }
    return makeBoxMesh(size);
}

}  // namespace

std::size_t MeshLibrary::meshFor(const MeshRenderer& renderer) {
    bool fixed = false;
    MeshKey key{renderer.shape, usableSize(renderer.size, fixed), 0,
                renderer.shape == MeshShape::Box && renderer.fitsTextureToFace()};
    if (renderer.shape == MeshShape::Mesh) {
        key.size = glm::vec3(0.0f);  // triangle lists carry their own size
        key.content = renderer.meshContentKey();
        fixed = false;
    }
    if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    if (fixed)
        Log::line("MeshRenderer on ", renderer.gameObject().path(), ": size (", renderer.size.x, ", ", renderer.size.y,
                  ", ", renderer.size.z, ") is not usable; drawn as (", key.size.x, ", ", key.size.y, ", ", key.size.z,
                  ")");
    meshes_.push_back(build(renderer, key.size));
    ids_.emplace(key, meshes_.size() - 1);
    return meshes_.size() - 1;
}

}  // namespace aegis
