#pragma once
// Generated meshes shared by every renderer that asks for the same shape and size: a level of a
// hundred identical crates keeps one box. Ids are stable for the library's life, so the GPU side
// keeps its buffers in a list beside it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/mesh_shape.h"

namespace aegis {

class MeshRenderer;

struct MeshKey {
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{0.0f};
    std::uint64_t content = 0;  // the triangle list of a MeshShape::Mesh
    bool fitToFace = false;     // a box whose texture fits each face once
    int segments = 0;           // sides of a round shape; 0 for the usual

    bool operator<(const MeshKey& other) const {
        return std::tie(shape, size.x, size.y, size.z, content, fitToFace, segments) <
               std::tie(other.shape, other.size.x, other.size.y, other.size.z, other.content, other.fitToFace,
                        other.segments);
    }
};

class MeshLibrary {
public:
    // The mesh the renderer draws, made on first use. Bad sizes (negative, NaN) are made usable and
    // logged once per shape and size.
    std::size_t meshFor(const MeshRenderer& renderer);
    // The same with as few sides for a round shape (sphere, capsule, cylinder: 6 to the usual 16)
    // as keep its outline within `outlineError` metres of the true circle, never more than usual;
    // other shapes as usual. A
    // figure's head, joints and limbs far off or in the shadow map need a third of their triangles.
    std::size_t meshFor(const MeshRenderer& renderer, float outlineError);
    const MeshData& mesh(std::size_t id) const { return meshes_[id]; }
    std::size_t size() const { return meshes_.size(); }

private:
    std::size_t meshWith(const MeshRenderer& renderer, int segments);

    std::map<MeshKey, std::size_t> ids_;
    std::vector<MeshData> meshes_;
};

}  // namespace aegis
