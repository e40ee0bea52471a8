#pragma once
// The GPU copies of the mesh library's meshes, uploaded the first time each is drawn.
#include <cstddef>
#include <vector>

#include "engine/render/gl/gl_handles.h"
#include "engine/render/mesh_library.h"

namespace aegis::gl {

class GpuMeshes {
public:
    // Binds the mesh's vertex array and returns its index count.
    GLsizei bind(const MeshLibrary& library, std::size_t id);

private:
    struct GpuMesh {
        VertexArray vao;
        Buffer vertices;
        Buffer indices;
        GLsizei indexCount = 0;
    };
    std::vector<GpuMesh> meshes_;
};

}  // namespace aegis::gl
