#pragma once
// Draws lists of meshes: into the shadow map (depth only) or lit, shadowed and fogged.
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/renderer_state.h"
#include "engine/render/light_selection.h"

namespace aegis {
class RenderSettings;
}

namespace aegis::gl {

struct LitView {
    glm::mat4 viewProjection;
    glm::vec3 eye;
    std::optional<glm::mat4> shadowMatrix;  // set when the sun's shadow map was drawn this frame
};

// Copies of one mesh go in one instanced draw (`casters` is reordered).
void drawShadowCasters(GlRenderer::State& state, std::vector<DrawItem>& casters, const glm::mat4& shadowMatrix);
// Opaque items near to far (so hidden pixels fail the depth test before they are shaded), copies of
// one mesh drawn the same way together, in one instanced draw where the nearest of them comes;
// then `afterOpaque` (the sky), then translucent ones (colour alpha below 1) far to near, blended,
// one by one. `items` is reordered and left holding the opaque ones.
void drawLit(GlRenderer::State& state, std::vector<DrawItem>& items, const LitView& view, const FrameLights& lights,
             const RenderSettings* settings, const std::function<void()>& afterOpaque = {});
// The sky on the far plane, behind what is already drawn: sun disc and glow, haze at the horizon.
void drawSky(GlRenderer::State& state, const glm::mat4& viewProjection, const glm::vec3& eye,
             const RenderSettings& settings, const FrameLights& lights);

}  // namespace aegis::gl
