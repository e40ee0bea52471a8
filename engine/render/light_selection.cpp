/*
 * Boils the enabled lights down to what one frame shades with: at most one sun and a bounded list
 * of point lights, copied out as values. One pass skips dark lights, keeps the brightest
 * directional one and gathers usable points; a sort then ranks those by how near the camera is to
 * their reach.
 */
#include "engine/render/light_selection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/light.h"

namespace aegis {
namespace {

float brightness(const glm::vec3& c) { return c.r + c.g + c.b; }

}  // namespace

FrameLights selectLights(const std::vector<const Light*>& lights, const glm::vec3& cameraPosition,
                         std::size_t maxPoints) {
    FrameLights frame;
    struct Candidate {
        PointLightData light;
        float gap;  // how far outside its range the camera is; lower matters more
    };
    std::vector<Candidate> points;
    for (const Light* l : lights) {
        const glm::vec3 radiance = l->radiance();
        if (brightness(radiance) <= 0.0f) continue;
        if (l->type == LightType::Directional) {
            // On equal brightness the earlier light stays the sun, so list order settles ties.
            if (frame.sun && brightness(frame.sun->radiance) >= brightness(radiance)) continue;
            SunLight sun;
            sun.direction = l->gameObject().forward();
            sun.radiance = radiance;
            sun.castShadows = l->castShadows;
            sun.shadowDistance =
                std::isfinite(l->shadowDistance) && l->shadowDistance > 1.0f ? l->shadowDistance : 40.0f;
            sun.shadowBias = std::isfinite(l->shadowBias) ? std::clamp(l->shadowBias, 0.0f, 1.0f) : 0.04f;
            sun.shadowMapSize = std::clamp(l->shadowMapSize, 256, 4096);
            frame.sun = sun;
        } else {
            if (!(std::isfinite(l->range) && l->range > 0.0f)) continue;
            const glm::vec3 at = l->gameObject().position();
            // A lamp 12 m away with range 10 has gap 2 and beats one 5 m away with range 1, gap 4.
            // Inside a light's range the gap is negative.
            points.push_back({{at, radiance, l->range}, glm::length(at - cameraPosition) - l->range});
        }
    }
    // Stable, so lights with equal gaps keep their list order when the cut at maxPoints falls
    // between them.
    std::stable_sort(points.begin(), points.end(),
                     [](const Candidate& a, const Candidate& b) { return a.gap < b.gap; });
    for (std::size_t i = 0; i < points.size() && i < maxPoints; ++i) frame.points.push_back(points[i].light);
    return frame;
}

}  // namespace aegis
