#pragma once
// Where the directional light's shadow map looks: an orthographic box along the light that holds
// everything within `distance` of the camera, moved in whole shadow-map texels so the shadows of
// still objects do not crawl as the camera turns.
#include <glm/glm.hpp>

namespace aegis {

// `lightDirection` is where the light shines to (need not be unit length; zero falls back to straight down).
glm::mat4 fitShadowMatrix(const glm::vec3& lightDirection, const glm::vec3& cameraPosition,
                          const glm::vec3& cameraForward, float distance, int mapSize);
// The width in metres of one texel of that map.
float shadowTexelSize(float distance, int mapSize);

}  // namespace aegis
