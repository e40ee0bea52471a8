/*
 * Grows the vertex list and the list of texture runs together, so the runs cover the vertices end
 * to end without gaps.
 */
#include "engine/render/ui/ui_mesh.h"

namespace aegis {

void UiMesh::addQuad(const std::shared_ptr<const Sprite>& sprite, const std::array<glm::vec2, 4>& corners,
                     const UvRect& uv, glm::vec4 color) {
    addQuad(sprite, corners, {glm::vec2(uv.min.x, uv.max.y), uv.min, glm::vec2(uv.max.x, uv.min.y), uv.max}, color);
}

void UiMesh::addQuad(const std::shared_ptr<const Sprite>& sprite, const std::array<glm::vec2, 4>& corners,
                     const std::array<glm::vec2, 4>& uvs, glm::vec4 color) {
    // Only the last run can grow, which keeps draw order: sprites A, A, B, A make three runs, the
    // last starting at vertex 18.
    if (batches_.empty() || batches_.back().sprite != sprite) batches_.push_back(UiBatch{sprite, vertices_.size(), 0});
    // Two triangles fanned from the first corner.
    for (const std::size_t i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({corners[i], uvs[i], color});
    batches_.back().vertexCount += 6;
}

void UiMesh::clear() {
    vertices_.clear();
    batches_.clear();
}

}  // namespace aegis
