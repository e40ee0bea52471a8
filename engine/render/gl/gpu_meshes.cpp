/*
 * Copies a library mesh into GL buffers the first time its id is bound; later binds only switch to
 * the vertex array that recorded them.
 */
#include "engine/render/gl/gpu_meshes.h"

#include <cstddef>

#include "engine/render/gl/vertex_layout.h"

namespace aegis::gl {

GLsizei GpuMeshes::bind(const MeshLibrary& library, std::size_t id) {
    while (meshes_.size() <= id) meshes_.emplace_back();
    GpuMesh& gpu = meshes_[id];
    // The vertex array doubles as the uploaded mark, so an id is read from the library once and
    // its buffers are reused from then on.
    if (!gpu.vao) {
        const MeshData& mesh = library.mesh(id);
        gpu.vao = makeVertexArray();
        gpu.vertices = makeBuffer();
        gpu.indices = makeBuffer();
        glBindVertexArray(gpu.vao.get());
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        // The bound vertex array records this index buffer binding, so it has to be bound first.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        floatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
        floatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        floatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
        gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
        return gpu.indexCount;
    }
    glBindVertexArray(gpu.vao.get());
    return gpu.indexCount;
}

}  // namespace aegis::gl
