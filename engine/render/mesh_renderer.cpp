#include "engine/render/mesh_renderer.h"

#include <cstring>

#include "engine/core/enabled_components.h"

namespace aegis {
namespace {

// FNV-1a over raw bytes: cheap, and good enough to tell level meshes apart.
std::uint64_t hashBytes(std::uint64_t hash, const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

void MeshRenderer::onEnable() { enlist(*this); }

void MeshRenderer::onDisable() { delist(*this); }

std::uint64_t MeshRenderer::meshContentKey() const {
    // Hashing every frame would cost a full pass over big level meshes; counts catch most edits.
    if (meshKeyValid_ && keyedVertexCount_ == vertices.size() && keyedIndexCount_ == indices.size()) return meshKey_;
    std::uint64_t hash = 14695981039346656037ull;
    hash = hashBytes(hash, vertices.data(), vertices.size() * sizeof(glm::vec3));
    hash = hashBytes(hash, indices.data(), indices.size() * sizeof(int));
    const std::uint64_t counts[2] = {vertices.size(), indices.size()};
    meshKey_ = hashBytes(hash, counts, sizeof(counts));
    keyedVertexCount_ = vertices.size();
    keyedIndexCount_ = indices.size();
    meshKeyValid_ = true;
    return meshKey_;
}

}  // namespace aegis
