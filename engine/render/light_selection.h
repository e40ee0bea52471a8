#pragma once
// Which lights a frame uses: the brightest directional light as the sun (the only one with
// shadows), and the point lights that reach nearest the camera, as many as the shader takes.
#include <cstddef>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace aegis {

class Light;

struct SunLight {
    glm::vec3 direction{0, -1, 0};  // where the light shines to, unit length
    glm::vec3 radiance{1.0f};
    bool castShadows = false;
    float shadowDistance = 40.0f;
    float shadowBias = 0.04f;
    int shadowMapSize = 1024;
};

struct PointLightData {
    glm::vec3 position{0.0f};
    glm::vec3 radiance{1.0f};
    float range = 10.0f;
};

struct FrameLights {
    std::optional<SunLight> sun;
    std::vector<PointLightData> points;
};

FrameLights selectLights(const std::vector<const Light*>& lights, const glm::vec3& cameraPosition,
                         std::size_t maxPoints);

}  // namespace aegis
