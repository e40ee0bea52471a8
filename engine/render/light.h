#pragma once
// Lights of the scene. A directional light (the sun, a floodlight over a yard) shines along its
// object's forward (-Z) everywhere and may cast shadows from a shadow map that follows the camera;
// a point light (a lamp, a burning barrel) lights what is within `range` of its object, fading to
// nothing at the edge. Gameplay drives `intensity` (the flickering light prop does).
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis {

enum class LightType { Directional, Point };

// As scene data names the values, in order.
inline constexpr std::array<std::string_view, 2> lightTypeNames{"directional", "point"};

class Light : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;           // point lights
    bool castShadows = true;       // directional lights; point lights never do
    float shadowDistance = 40.0f;  // how far from the camera shadows reach
    float shadowBias = 0.04f;      // metres along the surface normal, against shadow acne
    int shadowMapSize = 1024;      // texels across; 256 to 4096 (software GL pays dearly for big maps)

    // The light's colour scaled by its intensity; never negative nor NaN.
    glm::vec3 radiance() const;

    // It joins the engine's list of enabled ones, which the renderer draws from.
    void onEnable() override;
    void onDisable() override;
};

}  // namespace aegis
