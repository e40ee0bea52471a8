#include "engine/render/shadow_fit.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace aegis {
namespace {

// How far across the box reaches; a distance that is no use falls back to 40 m.
float reachOf(float distance) { return std::isfinite(distance) && distance > 1.0f ? distance : 40.0f; }

float texelsAcross(int mapSize) { return static_cast<float>(mapSize > 0 ? mapSize : 1); }

}  // namespace

float shadowTexelSize(float distance, int mapSize) { return reachOf(distance) / texelsAcross(mapSize); }

glm::mat4 fitShadowMatrix(const glm::vec3& lightDirection, const glm::vec3& cameraPosition,
                          const glm::vec3& cameraForward, float distance, int mapSize) {
    const float length = glm::length(lightDirection);
    const glm::vec3 dir = std::isfinite(length) && length > 1e-6f ? lightDirection / length : glm::vec3(0, -1, 0);
    const float reach = reachOf(distance);
    const float radius = reach * 0.5f;
    const glm::vec3 center = cameraPosition + cameraForward * radius;
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Tall casters (walls, towers) behind the box still throw shadows into it: the near plane sits far back.
    const float behind = radius + 100.0f;
    glm::mat4 view = glm::lookAt(center - dir * behind, center, up);
    const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.1f, behind + radius);
    glm::mat4 shadow = projection * view;
    const float texels = texelsAcross(mapSize) * 0.5f;
    const glm::vec4 origin = shadow * glm::vec4(0, 0, 0, 1);
    const glm::vec2 snapped = glm::round(glm::vec2(origin) * texels) / texels;
    const glm::vec2 offset = snapped - glm::vec2(origin);
    shadow = glm::translate(glm::mat4(1.0f), glm::vec3(offset, 0.0f)) * shadow;
    return shadow;
}

}  // namespace aegis
