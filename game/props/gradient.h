#pragma once
// A vertical colour gradient over an interface graphic (a panel, a button, a label): each vertex
// takes the blend from `bottomColor` at the graphic's lowest point to `topColor` at its highest.
// Colours are blended as 8-bit channels, so the result is what a 32-bit colour can hold.
#include <span>

#include <glm/glm.hpp>

#include "engine/ui/mesh_effect.h"

namespace aegis::game {

class Gradient : public MeshEffect {
public:
    glm::vec4 topColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 bottomColor{0.0f, 0.0f, 0.0f, 1.0f};

    void modifyMesh(std::span<UiEffectVertex> vertices) const override;
};

}  // namespace aegis::game
