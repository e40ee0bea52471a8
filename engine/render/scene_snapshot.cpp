/*
 * Turns the world's enabled components into one snapshot per frame, then narrows it for each pass.
 * gatherScene fills the lists; billboardsOn and collectVisible filter them by layer mask, and
 * collectVisible also tests bounds against a frustum and asks the library for each mesh. The
 * snapshot and the draw items hold plain pointers to the components, so neither may be used after
 * those are destroyed.
 */
#include "engine/render/scene_snapshot.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/enabled_components.h"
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

// A vector of T* does not convert to a vector of const T*, so the pointers are copied into a new
// one.
template <class T>
std::vector<const T*> asConst(const std::vector<T*>& components) {
    return {components.begin(), components.end()};
}

}  // namespace

SceneSnapshot gatherScene(const World& world) {
    SceneSnapshot scene;
    // Where order decides something (equal depths, the first settings, equally bright suns) it is
    // the world's; meshes and effects are sorted by distance when drawn.
    scene.cameras = asConst(enabledInWorldOrder<Camera>(world));
    std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    scene.lights = asConst(enabledInWorldOrder<Light>(world));
    const auto settings = enabledInWorldOrder<RenderSettings>(world);
    // Null when no settings are enabled, so readers of the snapshot must check.
    scene.settings = settings.empty() ? nullptr : settings.front();
    scene.meshes = asConst(enabledInEnableOrder<MeshRenderer>(world));
    scene.billboards = asConst(enabledInEnableOrder<BillboardEffect>(world));
    return scene;
}

std::vector<const BillboardEffect*> billboardsOn(const std::vector<const BillboardEffect*>& effects, int layerMask) {
    std::vector<const BillboardEffect*> on;
    for (const BillboardEffect* e : effects)
        if (maskContains(layerMask, e->gameObject().layer())) on.push_back(e);
    return on;
}

// Appends to `out` and adds to `counts` without clearing either. Meshes turned away by layer or by
// castShadows count as neither drawn nor culled.
void collectVisible(const std::vector<const MeshRenderer*>& meshes, MeshLibrary& library, const Frustum& frustum,
                    int layerMask, bool shadowCasters, std::vector<DrawItem>& out, CullCounts& counts,
                    const OutlineTolerance& tolerance) {
    const bool coarser = tolerance.metres > 0.0f || tolerance.perMetreAway > 0.0f;
    for (const MeshRenderer* r : meshes) {
        const GameObject& object = r->gameObject();
        if (!maskContains(layerMask, object.layer())) continue;
        if (shadowCasters && !r->castShadows) continue;
        DrawItem item;
        item.renderer = r;
        item.mesh = library.meshFor(*r);
        // The translation applies before localToWorld, so `center` is an offset in the object's
        // own space and turns and scales with it.
        item.model = glm::translate(object.localToWorld(), r->center);
        item.worldBounds = transformBounds(library.mesh(item.mesh).bounds, item.model);
        if (!frustum.intersects(item.worldBounds)) {
            ++counts.culled;
            continue;
        }
        // For example, with metres 0.01 and perMetreAway 0.001, a box whose center is 12 m from
        // the eye and whose extents have length 2 is 10 m away and gets a tolerance of 0.02 m. An
        // eye within that length of the center counts as 0 m away.
        if (coarser) {
            // Culled and sorted by the usual mesh's box; the coarser outline lies within it.
            const float away = std::max(
                0.0f, glm::length(item.worldBounds.center() - tolerance.eye) - glm::length(item.worldBounds.extents()));
            item.mesh = library.meshFor(*r, tolerance.metres + tolerance.perMetreAway * away);
        }
        ++counts.drawn;
        out.push_back(item);
    }
}

}  // namespace aegis
