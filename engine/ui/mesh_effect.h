#pragma once
// A component that changes the vertices of the graphics on its object each time the interface is
// built, after the graphic has made them: a gradient recolours them per vertex. Effects on one object
// run in component order, each graphic's vertices on their own.
#include <span>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis {

// One vertex as an effect sees it: screen pixels (origin bottom-left) and the graphic's own colour,
// before the opacity of the groups above it, which is applied to what the effect leaves.
struct UiEffectVertex {
    glm::vec2 position{0.0f};
    glm::vec4 color{1.0f};
};

class MeshEffect : public Component {
public:
    virtual void modifyMesh(std::span<UiEffectVertex> vertices) const = 0;
};

}  // namespace aegis
