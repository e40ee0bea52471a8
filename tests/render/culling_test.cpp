/*
 * Checks what decides whether something is drawn: the frustum test, bounds under a transform, the
 * gathering of a scene and the collecting of its visible meshes. In the mesh tests, objects placed
 * in a world are gathered into a snapshot, and collectVisible filters that by view, layer mask and
 * shadow flag into draw items. All of them share one fixed view from the origin, so positions can
 * be judged by hand. The last tests cover the order of cameras and the matrices a camera yields.
 */
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_snapshot.h"

namespace aegis::testing {
namespace {

// half is half an edge: a half of 1 makes a box two units wide.
Aabb cube(const glm::vec3& center, float half) { return {center - glm::vec3(half), center + glm::vec3(half)}; }

// A camera at the origin looking down -Z, 90 degrees across, seeing from 0.1 to 100 metres.
const Frustum view(glm::perspective(90.0f * math::Deg2Rad, 1.0f, 0.1f, 100.0f));

// At 90 degrees the view is as wide to each side as it is deep, so at z -10 it reaches x -10. The
// box at x -10.5 spans -11.5 to -9.5 and crosses the edge, while the one at -30 ends at -29. The
// far box begins at 103, past the limit of 100.
TEST(Frustum, KeepsBoxesInsideOrAcrossItsPlanesAndDropsThoseOutside) {
    struct Case {
        const char* what;
        Aabb box;
        bool seen;
    };
    for (const Case& c :
         {Case{"ahead", cube({0, 0, -10}, 1), true}, Case{"behind", cube({0, 0, 10}, 1), false},
          Case{"far left", cube({-30, 0, -10}, 1), false},
          Case{"across the left edge", cube({-10.5f, 0, -10}, 1), true}, Case{"above", cube({0, 30, -10}, 1), false},
          Case{"past the far plane", cube({0, 0, -105}, 2), false}, Case{"around the camera", cube({0, 0, 0}, 5), true},
          Case{"the whole level", {{-500, -10, -500}, {500, 10, 500}}, true}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(view.intersects(c.box), c.seen);
        // The same box as a sphere around it, which is looser than the box. The cases leave room
        // for that: the far one has a radius of about 3.46 and still begins at 101.5.
        EXPECT_EQ(view.intersects(c.box.center(), glm::length(c.box.extents())), c.seen);
    }
}

TEST(Bounds, FollowTheTransformExactly) {
    const Aabb local{{-1, -0.5f, -2}, {1, 0.5f, 2}};
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {10, 0, 0});
    const Aabb shifted = transformBounds(local, moved);
    EXPECT_EQ(shifted.min, glm::vec3(9, -0.5f, -2));
    EXPECT_EQ(shifted.max, glm::vec3(11, 0.5f, 2));

    // A quarter turn about Y swaps the x and z extents; doubling the scale doubles them.
    const glm::mat4 turned =
        glm::scale(glm::rotate(glm::mat4(1.0f), 90.0f * math::Deg2Rad, {0, 1, 0}), glm::vec3(2.0f));
    // Half extents (1, 0.5, 2) become (2, 0.5, 1) by the turn and (4, 1, 2) by the scale.
    const Aabb t = transformBounds(local, turned);
    EXPECT_NEAR(t.max.x, 4.0f, 1e-5f);
    EXPECT_NEAR(t.max.z, 2.0f, 1e-5f);
    EXPECT_NEAR(t.min.y, -1.0f, 1e-5f);
}

class VisibleMeshes : public ::testing::Test {
protected:
    MeshRenderer& prop(const char* name, glm::vec3 at, int layer = 0) {
        GameObject& o = engine.world().createObject(name);
        o.setPosition(at);
        o.setLayer(layer);
        return o.addComponent<MeshRenderer>();
    }
    // Gathers the scene afresh on each call, so a test may change objects between calls. Also
    // overwrites culled with this call's count.
    std::vector<std::string> visible(int mask = ~0, bool shadowCasters = false) {
        const SceneSnapshot scene = gatherScene(engine.world());
        std::vector<DrawItem> items;
        CullCounts counts;
        collectVisible(scene.meshes, library, view, mask, shadowCasters, items, counts);
        std::vector<std::string> names;
        for (const auto& item : items) names.push_back(item.renderer->gameObject().name());
        culled = counts.culled;
        return names;
    }
    Engine engine;
    MeshLibrary library;
    int culled = 0;
};

TEST_F(VisibleMeshes, AreThoseInViewOnActiveObjectsWithEnabledRenderers) {
    prop("Ahead", {0, 0, -5});
    prop("Behind", {0, 0, 5});
    prop("Hidden", {1, 0, -5}).gameObject().setActive(false);
    prop("Switched off", {-1, 0, -5}).setEnabled(false);
    GameObject& parent = engine.world().createObject("Squad");
    parent.setActive(false);
    // This object is active itself; it is the inactive parent that must hide it.
    prop("Under a hidden parent", {0, 1, -5}).gameObject().setParent(&parent);
    EXPECT_EQ(visible(), std::vector<std::string>{"Ahead"});
    // Only "Behind" was tested against the view and dropped. Objects that are hidden or switched
    // off do not count as culled.
    EXPECT_EQ(culled, 1);
}

TEST_F(VisibleMeshes, UseTheShapeOffsetAndSizeForBounds) {
    // Its object is behind the camera, but its shape is moved well in front.
    MeshRenderer& r = prop("Offset", {0, 0, 3});
    // 3 - 10 puts the shape at z -7, in view, although the object's own position is not.
    r.center = {0, 0, -10};
    // A long wall off to the side whose far end reaches into view.
    MeshRenderer& wall = prop("Wall", {-40, 0, -20});
    // 60 wide around x -40 spans -70 to -10, and at z -20 the view reaches x -20, so the end
    // shows. At 20 wide it spans -50 to -30 and stays outside. A test of the object's position
    // alone would miss the difference.
    wall.size = {60, 3, 1};
    EXPECT_EQ(visible(), (std::vector<std::string>{"Offset", "Wall"}));
    wall.size = {20, 3, 1};
    EXPECT_EQ(visible(), std::vector<std::string>{"Offset"});
}

TEST_F(VisibleMeshes, FollowTheLayerMaskAndTheShadowFlag) {
    prop("World", {0, 0, -5}, 0);
    prop("Weapon", {0, 0, -1}, 8);
    prop("Decal", {0, 1, -5}, 0).castShadows = false;
    // The mask holds one bit per layer: ~(1 << 8) is everything but layer 8, and 1 << 8 is that
    // layer alone.
    EXPECT_EQ(visible(~(1 << 8)), (std::vector<std::string>{"World", "Decal"}));
    EXPECT_EQ(visible(1 << 8), std::vector<std::string>{"Weapon"});
    // With the shadow flag on, only renderers that cast shadows are collected, so the decal drops
    // out even though every layer is allowed.
    EXPECT_EQ(visible(~0, true), (std::vector<std::string>{"World", "Weapon"}));
}

// A round shape far off may give its outline a little more room than one up close: a head across
// the yard is drawn with fewer triangles, the same head at arm's length as usual; boxes never change.
TEST_F(VisibleMeshes, DrawRoundShapesFarOffWithFewerSides) {
    const auto head = [&](const char* name, float away) -> MeshRenderer& {
        MeshRenderer& r = prop(name, {0, 0, -away});
        r.shape = MeshShape::Sphere;
        r.size = glm::vec3(0.24f);
        return r;
    };
    const MeshRenderer& near = head("Near", 1.0f);
    const MeshRenderer& far = head("Far", 60.0f);
    const MeshRenderer& crate = prop("Crate", {2, 0, -60});
    // Both heads have the same shape and size, so this one mesh is the usual one for near and far
    // alike.
    const std::size_t usualHead = library.meshFor(near);
    const SceneSnapshot scene = gatherScene(engine.world());
    const auto meshOf = [](const std::vector<DrawItem>& items, const MeshRenderer& r) {
        for (const DrawItem& item : items)
            if (item.renderer == &r) return item.mesh;
        // Records the failure and carries on, since a fatal assertion cannot be used in a function
        // that returns a value. The zero is only there to return something.
        ADD_FAILURE() << r.gameObject().name() << " was not collected";
        return std::size_t{0};
    };
    std::vector<DrawItem> usual, coarser;
    CullCounts counts;
    collectVisible(scene.meshes, library, view, ~0, false, usual, counts);
    // Half a millimetre of room for each metre away.
    collectVisible(scene.meshes, library, view, ~0, false, coarser, counts, OutlineTolerance{0.0f, 0.0005f, {}});
    // At 1 m the allowance is half a millimetre, too little to change the mesh. At 60 m it is 3 cm
    // on a head 24 cm across, enough for a coarser one.
    EXPECT_EQ(meshOf(usual, far), usualHead);
    EXPECT_EQ(meshOf(coarser, near), usualHead);
    EXPECT_LT(library.mesh(meshOf(coarser, far)).indices.size(), library.mesh(usualHead).indices.size());
    EXPECT_EQ(meshOf(coarser, crate), library.meshFor(crate));
    // Culled and placed by the usual outline's box either way.
    ASSERT_EQ(usual.size(), coarser.size());
    // Walks both lists side by side, which is why their sizes are asserted equal first.
    for (std::size_t i = 0; i < usual.size(); ++i) {
        EXPECT_EQ(usual[i].worldBounds.min, coarser[i].worldBounds.min);
        EXPECT_EQ(usual[i].worldBounds.max, coarser[i].worldBounds.max);
    }
}

TEST(SceneSnapshot, OrdersCamerasByDepthAndSkipsDisabledOnes) {
    Engine engine;
    auto camera = [&](const char* name, int depth) -> Camera& {
        Camera& c = engine.world().createObject(name).addComponent<Camera>();
        c.depth = depth;
        return c;
    };
    // Created out of order on purpose: the snapshot sorts by rising depth, -1, 2, 5, and leaves
    // out the disabled camera at 0.
    camera("Overlay", 5);
    camera("Main", -1);
    camera("Spare", 0).setEnabled(false);
    camera("Scope", 2);
    const SceneSnapshot scene = gatherScene(engine.world());
    std::vector<std::string> order;
    for (const Camera* c : scene.cameras) order.push_back(c->gameObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"Main", "Scope", "Overlay"}));
    // A world without a RenderSettings component gives null here, so users of a snapshot have to
    // allow for it.
    EXPECT_EQ(scene.settings, nullptr);
}

TEST(CameraMatrices, SeeAlongMinusZAndSurviveBadSettings) {
    Engine engine;
    GameObject& eye = engine.world().createObject("Eye");
    eye.setPosition({0, 2, 0});
    eye.setEulerAngles({0, 90, 0});  // turned to look along -X
    Camera& camera = eye.addComponent<Camera>();
    // The point is 5 units along the turned view and level with the eye, so in view space it must
    // land straight ahead at z -5.
    const glm::vec4 ahead = camera.viewMatrix() * glm::vec4(-5, 2, 0, 1);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.z, -5.0f, 1e-4f);

    camera.fieldOfView = NAN;
    camera.nearClip = -1.0f;
    camera.farClip = 0.0f;
    // An aspect of zero would mean a division by zero, on top of a NaN angle, a negative near
    // plane and a far plane at zero. All 16 entries must still be finite.
    const glm::mat4 p = camera.projectionMatrix(0.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
    // Finite entries alone could still be useless, so a point one unit ahead must also keep a
    // positive w, as points in front of a camera do.
    const glm::vec4 clip = p * glm::vec4(0, 0, -1, 1);
    EXPECT_GT(clip.w, 0.0f);
}

}  // namespace
}  // namespace aegis::testing
