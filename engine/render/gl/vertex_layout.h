#pragma once
// Describing interleaved vertex structs to the bound vertex array, one float attribute at a time:
//   floatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
#include <cstddef>

#include <epoxy/gl.h>

namespace aegis::gl {

inline void floatAttribute(GLuint index, GLint components, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace aegis::gl
