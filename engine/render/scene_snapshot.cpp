#include "engine/render/scene_snapshot.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/render/billboard_effect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace aegis {
namespace {

template <class T>
std::vector<const T*> liveComponents(const World& world) {
    std::vector<const T*> found;
    for (T* c : world.findObjectsOfType<T>())
        if (c->isActiveAndEnabled()) found.push_back(c);
    return found;
}

}  // namespace

SceneSnapshot gatherScene(const World& world) {
    SceneSnapshot scene;
    scene.cameras = liveComponents<Camera>(world);
    std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    scene.lights = liveComponents<Light>(world);
    const auto settings = liveComponents<RenderSettings>(world);
    scene.settings = settings.empty() ? nullptr : settings.front();
    scene.meshes = liveComponents<MeshRenderer>(world);
    scene.billboards = liveComponents<BillboardEffect>(world);
    return scene;
}

std::vector<const BillboardEffect*> billboardsOn(const std::vector<const BillboardEffect*>& effects, int layerMask) {
    std::vector<const BillboardEffect*> on;
    for (const BillboardEffect* e : effects)
        if (maskContains(layerMask, e->gameObject().layer())) on.push_back(e);
    return on;
}

void collectVisible(const std::vector<const MeshRenderer*>& meshes, MeshLibrary& library, const Frustum& frustum,
                    int layerMask, bool shadowCasters, std::vector<DrawItem>& out, CullCounts& counts) {
    for (const MeshRenderer* r : meshes) {
        const GameObject& object = r->gameObject();
        if (!maskContains(layerMask, object.layer())) continue;
        if (shadowCasters && !r->castShadows) continue;
        DrawItem item;
        item.renderer = r;
        item.mesh = library.meshFor(*r);
        item.model = glm::translate(object.localToWorld(), r->center);
        item.worldBounds = transformBounds(library.mesh(item.mesh).bounds, item.model);
        if (!frustum.intersects(item.worldBounds)) {
            ++counts.culled;
            continue;
        }
        ++counts.drawn;
        out.push_back(item);
    }
}

}  // namespace aegis
