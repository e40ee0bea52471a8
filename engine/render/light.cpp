/*
 * Keeps lights on the engine's enabled list and reduces colour times intensity to a radiance whose
 * channels are finite and at least zero.
 */
#include "engine/render/light.h"

#include <cmath>

#include "engine/core/enabled_components.h"

namespace aegis {

void Light::onEnable() { enlist(*this); }

void Light::onDisable() { delist(*this); }

glm::vec3 Light::radiance() const {
    const float i = std::isfinite(intensity) && intensity > 0.0f ? intensity : 0.0f;
    glm::vec3 c = color * i;
    // Checked after scaling because two finite factors can still overflow to infinity.
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(c[k]) || c[k] < 0.0f) c[k] = 0.0f;
    return c;
}

}  // namespace aegis
