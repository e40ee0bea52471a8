/*
 * The look is held by value with a shared pointer to its texture, so it can outlive the renderer
 * it was read from; empty references in the list are skipped.
 */
#include "game/enemies/terrorist/terrorist_material.h"

#include "engine/render/mesh_renderer.h"

namespace aegis::game {

SurfaceLook SurfaceLook::of(const MeshRenderer& renderer) {
    return SurfaceLook{renderer.color, renderer.emissive, renderer.texture};
}

void SurfaceLook::applyTo(MeshRenderer& renderer) const {
    renderer.color = color;
    renderer.emissive = emissive;
    renderer.texture = texture;
}

void terroristMaterial::MaterialChange(const SurfaceLook& mat) {
    for (const auto& renderer : AllMat)
        if (renderer) mat.applyTo(*renderer);
}

}  // namespace aegis::game
