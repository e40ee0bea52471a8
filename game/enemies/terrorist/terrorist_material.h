#pragma once
// The ragdoll body that replaces a dead terrorist takes the living terrorist's look: every renderer
// listed in `AllMat` gets the surface of the renderer the terrorist named as its `CurrentMat`, so a
// level that dresses one terrorist differently finds the same clothes on the ground.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {
class MeshRenderer;
class Texture;
}  // namespace aegis

namespace aegis::game {

// What a renderer's material is in this game: its colour, its glow and its picture.
struct SurfaceLook {
    glm::vec4 color{1.0f};
    glm::vec3 emissive{0.0f};
    std::shared_ptr<const Texture> texture;

    static SurfaceLook of(const MeshRenderer& renderer);
    void applyTo(MeshRenderer& renderer) const;
};

class terroristMaterial : public Component {
public:
    std::vector<Ref<MeshRenderer>> AllMat;

    void MaterialChange(const SurfaceLook& mat);
};

}  // namespace aegis::game
