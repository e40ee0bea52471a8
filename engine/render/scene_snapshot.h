#pragma once
// What a frame draws, read once per frame from the engine's lists of enabled components (each joins
// in its onEnable): the cameras in drawing order, the lights, the scene's settings and every
// enabled renderer on an active object. Then, per pass,
// the meshes that survive frustum culling. None of this touches GL, so tests check it headless.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"
#include "engine/render/frustum.h"

namespace aegis {

class World;
class Camera;
class Light;
class RenderSettings;
class MeshRenderer;
class BillboardEffect;
class MeshLibrary;

struct SceneSnapshot {
    std::vector<const Camera*> cameras;  // by increasing depth; equal depths keep world order
    std::vector<const Light*> lights;
    const RenderSettings* settings = nullptr;
    std::vector<const MeshRenderer*> meshes;
    std::vector<const BillboardEffect*> billboards;
};

SceneSnapshot gatherScene(const World& world);

struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    std::size_t mesh = 0;  // id in the MeshLibrary
    glm::mat4 model{1.0f};
    Aabb worldBounds;
};

struct CullCounts {
    int drawn = 0;
    int culled = 0;
};

// The effects on layers of `layerMask` (a muzzle flash on the weapon's layers draws in the weapon pass).
std::vector<const BillboardEffect*> billboardsOn(const std::vector<const BillboardEffect*>& effects, int layerMask);

// How far a round shape's outline may sit from its usual one, in metres: `metres` anywhere, plus
// `perMetreAway` for each metre from `eye` to the shape's nearest point (a pixel covers more the
// farther it looks). Both zero: every shape in its usual detail.
struct OutlineTolerance {
    float metres = 0.0f;
    float perMetreAway = 0.0f;
    glm::vec3 eye{0.0f};
};

// Meshes on layers of `layerMask` whose world bounds meet the frustum; with `shadowCasters` only
// those that cast shadows. Round shapes take the fewest sides `tolerance` allows.
void collectVisible(const std::vector<const MeshRenderer*>& meshes, MeshLibrary& library, const Frustum& frustum,
                    int layerMask, bool shadowCasters, std::vector<DrawItem>& out, CullCounts& counts,
                    const OutlineTolerance& tolerance = {});

}  // namespace aegis
