#include "game/props/gradient.h"

#include <algorithm>
#include <cmath>

namespace aegis::game {
namespace {

// A colour as a 32-bit colour holds it: each channel one of 256 steps.
glm::vec4 toColour32(glm::vec4 colour) { return glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f) / 255.0f; }

}  // namespace

void Gradient::modifyMesh(std::span<UiEffectVertex> vertices) const {
    if (vertices.empty()) return;
    const auto [lowest, highest] = std::minmax_element(
        vertices.begin(), vertices.end(),
        [](const UiEffectVertex& a, const UiEffectVertex& b) { return a.position.y < b.position.y; });
    const float bottom = lowest->position.y;
    const float height = highest->position.y - bottom;
    const glm::vec4 from = toColour32(bottomColor);
    const glm::vec4 to = toColour32(topColor);
    for (UiEffectVertex& vertex : vertices) {
        // A graphic with no height has no top or bottom: it takes the colour halfway between.
        const float t = height > 0.0f ? (vertex.position.y - bottom) / height : 0.5f;
        vertex.color = toColour32(from + (to - from) * t);
    }
}

}  // namespace aegis::game
