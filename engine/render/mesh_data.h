#pragma once
// Triangle meshes as the renderer uploads them: positions, normals and texture coordinates per
// vertex, three indices per triangle, counter-clockwise seen from outside.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"

namespace aegis {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;  // in metres on flat faces, so textures keep their scale on any box
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Aabb bounds;
};

}  // namespace aegis
