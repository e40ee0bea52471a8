// The shipped content is drawn as it plays: every piece of level geometry the player can touch is
// seen, the mission views the world through the player's eyes under a sun and a sky, enemies are
// figures on the bones their animation moves, and the menus have a camera for their canvas.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/asset_registry.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/player/player_camera.h"
#include "game/state/initializer.h"
#include "tests/scenario/shipped_content_fixture.h"

namespace aegis::game {
namespace {

// Shared steps for looking at a loaded scene: load brings it up and runs one frame, then all and
// activeCameras gather components from the world as it stands. The pointers they return are
// borrowed from that world, so they are gathered afresh after each load.
class ContentVisuals : public testing::ShippedContent {
protected:
    // A failed ASSERT returns from this helper only, and the calling test carries on with its own
    // checks.
    void load(const char* scene) {
        ASSERT_TRUE(registered) << error;
        ASSERT_TRUE(engine.scenes().loadSceneNow(scene)) << scene;
        engine.frame(1.0f / 30.0f);
    }
    template <typename T>
    std::vector<T*> all(bool includeInactive) {
        return engine.world().findObjectsOfType<T>(includeInactive);
    }
    // Two filters apply: the search leaves out inactive objects, and the loop leaves out cameras
    // that are switched off on active ones.
    std::vector<Camera*> activeCameras() {
        std::vector<Camera*> cameras;
        for (Camera* c : all<Camera>(false))
            if (c->enabled()) cameras.push_back(c);
        return cameras;
    }
};

// Each solid collider must share its object with a renderer of the same shape and extent.
// Otherwise the player could bump into something unseen, or see a wall where there is none.
TEST_F(ContentVisuals, EverySolidPieceOfTheLevelsIsDrawnWhereItStands) {
    load("GamePlay");
    int boxes = 0, ramps = 0;
    GameObject* levels = engine.world().find("/Mission/Levels");
    ASSERT_NE(levels, nullptr);
    for (const char* path : {"Level1/Geometry", "Level2/Geometry"}) {
        GameObject* geometry = levels->find(path);
        ASSERT_NE(geometry, nullptr) << path;
        // Passing true takes in inactive objects, so a level that is switched off in the loaded
        // mission is checked as well.
        for (BoxCollider* box : geometry->getComponentsInChildren<BoxCollider>(true)) {
            // A trigger stops nobody, so it needs no drawn shape.
            if (box->isTrigger) continue;
            SCOPED_TRACE(box->gameObject().path());
            const MeshRenderer* mesh = box->gameObject().getComponent<MeshRenderer>();
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->shape, MeshShape::Box);
            EXPECT_EQ(mesh->size, box->size);
            EXPECT_EQ(mesh->center, box->center);
            EXPECT_EQ(mesh->color.a, 1.0f);
            ++boxes;
        }
        for (MeshCollider* wedge : geometry->getComponentsInChildren<MeshCollider>(true)) {
            SCOPED_TRACE(wedge->gameObject().path());
            const MeshRenderer* mesh = wedge->gameObject().getComponent<MeshRenderer>();
            ASSERT_NE(mesh, nullptr);
            ASSERT_NE(wedge->ramp, glm::vec3(0.0f)) << "a listed mesh needs its vertices drawn too";
            EXPECT_EQ(mesh->shape, MeshShape::Ramp);
            EXPECT_EQ(mesh->size, wedge->ramp);
            ++ramps;
        }
    }
    // The loops above would pass without checking anything if they found no colliders, so each
    // kind must turn up at least once.
    EXPECT_GT(boxes, 0);
    EXPECT_GT(ramps, 0);
}

TEST_F(ContentVisuals, TheMissionIsSeenThroughThePlayersEyesUnderASunAndASky) {
    load("GamePlay");
    const std::vector<Camera*> cameras = activeCameras();
    // This has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(cameras.size(), 1u);
    const Camera& camera = *cameras.front();
    const PlayerCamera* eyes = camera.gameObject().getComponent<PlayerCamera>();
    ASSERT_NE(eyes, nullptr) << camera.gameObject().path();
    EXPECT_EQ(camera.fieldOfView, eyes->normalFieldOfView);

    // The gun in front of the eyes is drawn in the weapon pass only, and casts no shadow.
    ASSERT_NE(camera.weaponLayerMask, 0);
    int weaponParts = 0;
    // The layer rule is checked both ways: every renderer under the camera must be in the weapon
    // mask, and the next loop requires every other renderer to be outside it.
    for (MeshRenderer* part : camera.gameObject().getComponentsInChildren<MeshRenderer>(true)) {
        SCOPED_TRACE(part->gameObject().path());
        EXPECT_TRUE(maskContains(camera.weaponLayerMask, part->gameObject().layer()));
        EXPECT_FALSE(part->castShadows);
        ++weaponParts;
    }
    EXPECT_GT(weaponParts, 0);
    for (MeshRenderer* mesh : all<MeshRenderer>(true)) {
        if (mesh->gameObject().isChildOf(camera.gameObject())) continue;
        EXPECT_FALSE(maskContains(camera.weaponLayerMask, mesh->gameObject().layer())) << mesh->gameObject().path();
    }

    // Only directional lights that cast shadows are counted, so a second one without shadows would
    // not fail the test.
    int suns = 0;
    for (Light* light : all<Light>(false))
        if (light->type == LightType::Directional && light->castShadows) ++suns;
    EXPECT_EQ(suns, 1);
    const std::vector<RenderSettings*> looks = all<RenderSettings>(false);
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_TRUE(looks.front()->fogEnabled);
    EXPECT_LT(looks.front()->fogStart, looks.front()->fogEnd);
}

// The enemy is built straight from its prefab, with no scene loaded. The unique_ptr owns the whole
// figure, so the limb pointers hold until the test ends.
TEST_F(ContentVisuals, TheEnemyHasAFigureOnEveryLimb) {
    ASSERT_TRUE(registered) << error;
    AssetRegistry& assets = *engine.service<AssetRegistry>();
    const auto prefab = assets.get<Prefab>("package_enemy");
    ASSERT_TRUE(prefab) << prefab.error();
    const std::unique_ptr<GameObject> enemy = (*prefab)->build();
    int limbs = 0;
    // Colliders stand for the limbs here: each must have a renderer on its own object, not merely
    // on a parent or child.
    for (Collider* limb : enemy->getComponentsInChildren<Collider>(true)) {
        SCOPED_TRACE(limb->gameObject().path());
        EXPECT_NE(limb->gameObject().getComponent<MeshRenderer>(), nullptr);
        ++limbs;
    }
    EXPECT_GE(limbs, 11);
}

TEST_F(ContentVisuals, TheMenusHaveACameraForTheirCanvas) {
    for (const char* scene : {"Startup", "MainMenu"}) {
        SCOPED_TRACE(scene);
        load(scene);
        // The count is exact, so a camera left over from Startup would make two in MainMenu and
        // fail.
        EXPECT_EQ(activeCameras().size(), 1u);
    }
}

}  // namespace
}  // namespace aegis::game
