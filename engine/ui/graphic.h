#pragma once
// What a canvas draws: pictures and labels. A graphic with `raycastTarget` set takes the presses
// that land on its rectangle (see EventSystem); its enabled flag shows or hides it.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // How opaque it is drawn: its colour's alpha times the opacity of the groups above it.
    float drawnAlpha() const;
};

}  // namespace aegis
