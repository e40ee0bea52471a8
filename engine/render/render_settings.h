#pragma once
// The look of a scene as a whole: its ambient light, its fog and the sky gradient drawn behind it.
// One per scene; the first active one found is used, and without one there is no fog and cameras
// clear to their own colour.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis {

class RenderSettings : public Component {
public:
    glm::vec3 ambientColor{0.32f, 0.34f, 0.4f};
    bool fogEnabled = true;
    glm::vec3 fogColor{0.62f, 0.68f, 0.75f};
    float fogStart = 30.0f;  // metres from the camera where fog begins
    float fogEnd = 160.0f;   // and where it hides everything
    glm::vec3 skyTopColor{0.25f, 0.45f, 0.8f};
    glm::vec3 skyHorizonColor{0.68f, 0.74f, 0.8f};
    glm::vec3 skyBottomColor{0.32f, 0.3f, 0.28f};

    // It joins the engine's list of enabled ones, which the renderer draws from.
    void onEnable() override;
    void onDisable() override;
};

}  // namespace aegis
