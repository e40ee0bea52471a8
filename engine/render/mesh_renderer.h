#pragma once
// Draws one primitive or triangle mesh at its object's transform: level boxes and ramps, the parts
// of a figure (each bone object carries its limb), the pieces of a weapon.
//
// `size` by shape: box — full extents; ramp — the wedge of a MeshCollider ramp (base at y = 0, top
// rising toward -Z); cylinder and capsule — x is the diameter, y the height along local Y (a
// capsule's caps included); sphere — x is the diameter; plane — x by z, facing +Y. `center` moves
// the shape off the object's origin (a limb hangs below its joint). `mesh` draws `vertices` and
// `indices` (three per triangle, in local space, as a MeshCollider lists them), flat shaded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh_shape.h"
#include "engine/render/texture.h"

namespace aegis {

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    glm::vec4 color{1.0f};     // multiplies the texture
    glm::vec3 emissive{0.0f};  // added after lighting: lamps, screens, hot metal
    std::shared_ptr<const Texture> texture;
    float textureScale = 1.0f;  // texture repeats per metre on boxes and planes
    // A named surface of content/materials.json: its texture (when `texture` names none), its
    // tiling instead of `textureScale`, and its tint over `color`.
    std::shared_ptr<const Material> material;
    bool castShadows = true;
    bool receiveShadows = true;

    // What is drawn once the material is taken into account.
    const std::shared_ptr<const Texture>& drawnTexture() const {
        return texture || !material ? texture : material->texture;
    }
    float drawnTextureScale() const { return material ? material->textureScale : textureScale; }
    glm::vec4 drawnColor() const { return material ? color * material->tint : color; }
    bool fitsTextureToFace() const { return material && material->fitToFace; }
    bool groundShaded() const { return material && material->groundShade; }

    // A mesh made of `vertices` and `indices` is identified by their contents; call this after
    // changing them in place without changing their counts so the drawn mesh follows.
    void markMeshChanged() { meshKeyValid_ = false; }
    // Identifies the triangle list for the renderer's cache (only meaningful for MeshShape::Mesh).
    std::uint64_t meshContentKey() const;

    // It joins the engine's list of enabled ones, which the renderer draws from.
    void onEnable() override;
    void onDisable() override;

private:
    mutable std::uint64_t meshKey_ = 0;
    mutable std::size_t keyedVertexCount_ = 0;
    mutable std::size_t keyedIndexCount_ = 0;
    mutable bool meshKeyValid_ = false;
};

}  // namespace aegis
