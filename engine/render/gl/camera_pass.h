#pragma once
// Everything one camera sees, drawn into the renderer's target: the sun's shadow map, the lit world
// with the sky behind it, the see-through meshes, the billboards and the weapon pass.
#include <glm/glm.hpp>

#include "engine/render/gl/renderer_state.h"

namespace aegis {
class Camera;
}

namespace aegis::gl {

// Into `frame` (the renderer's target, or the smaller one of a scaled world) of `size` pixels.
void drawCamera(GlRenderer::State& state, const SceneSnapshot& scene, const Camera& camera, GLuint frame,
                glm::ivec2 size);
// Only the camera's clear (colour, or depth alone): what a camera shows before it can be drawn.
void clearTarget(const Camera& camera);

}  // namespace aegis::gl
