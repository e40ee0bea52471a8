// The services see exactly the components that run: the renderer's cameras, lights, meshes,
// effects and scene settings, the interface's canvases, the audio's listener and the physics
// world's colliders follow every way a component starts or stops running, in the world's order
// where order decides something.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/install_audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/billboard_effect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_snapshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_raycaster.h"

namespace aegis::testing {
namespace {

using Names = std::vector<std::string>;

// A world with every service installed and four kits of components. A and B run under Level, C is
// hidden under the inactive Shelf, and Keep is a root that survives scene changes. The world's
// order is A, B, C, Keep, so the running ones start out as A, B, Keep.
class ServiceWorld {
public:
    // The services are installed before the first component is made, so they can follow each one
    // from its start.
    ServiceWorld() : physics(installPhysics(engine)), audio(installAudio(engine, true)) {
        GameObject& level = world().createObject("Level");
        kit("A", &level, 1);
        kit("B", &level, 2);
        GameObject& shelf = world().createObject("Shelf");
        // Shelf is switched off before C is built beneath it, so C's components are hidden from
        // the beginning.
        shelf.setActive(false);
        kit("C", &shelf, 3);
        GameObject& keep = kit("Keep", nullptr, 4);
        // This is what leaves Keep as the one kit standing when a case clears the scene.
        keep.markSurvivesLoads();
    }

    World& world() { return engine.world(); }
    GameObject& object(const std::string& path) { return *world().findByPath(path); }

    // One of every kind a service keeps, on one object.
    GameObject& kit(const std::string& name, GameObject* parent, float x) {
        GameObject& o = world().createObject(name, parent);
        // Each kit stands at its own x, 10 for A up to 40 for Keep, so a listener's position tells
        // whose it is.
        o.setPosition({x * 10.0f, 0, 0});
        o.addComponent<Camera>();
        o.addComponent<Light>();
        o.addComponent<MeshRenderer>();
        BillboardEffect& effect = o.addComponent<BillboardEffect>();
        effect.lifetime = 0.0f;
        o.addComponent<RenderSettings>();
        o.addComponent<Canvas>();
        o.addComponent<AudioListener>();
        o.addComponent<BoxCollider>();
        return o;
    }

    // Declared before the two references, because members are initialised in this order and both
    // installers need a built engine.
    Engine engine;
    PhysicsWorld& physics;
    AudioSystem& audio;
};

// Keeps the order of the components, so a comparison of the names also checks the order.
template <class T>
Names namesOf(const std::vector<const T*>& components) {
    Names names;
    for (const T* c : components) names.push_back(c->gameObject().name());
    return names;
}

// Works on its own copy, so the expected list handed in keeps the world's order for the other
// checks. Used where only the set of names matters.
Names sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(EnabledComponents, EachServiceSeesTheRunningComponentsInTheWorldsOrder) {
    struct Case {
        const char* what;
        std::function<void(ServiceWorld&)> change;
        // Must not be empty: its front is also the expected main camera and the owner of the scene
        // settings.
        Names seen;         // in the world's order
        std::string heard;  // the listener enabled last
    };
    // Two orders are kept apart here. The place in the world decides what is seen first, while the
    // moment of enabling decides which listener is heard. Moving A to the roots puts it after Keep
    // but enables nothing anew, so Keep is still heard; moving C out of Shelf starts its listener,
    // so C is heard.
    const Case cases[] = {
        {"as built", [](ServiceWorld&) {}, {"A", "B", "Keep"}, "Keep"},
        {"each component of A disabled",
         [](ServiceWorld& s) {
             // The object itself stays active, so the services must react to each component's own
             // switch.
             for (const auto& c : s.object("/Level/A").components()) c->setEnabled(false);
         },
         {"B", "Keep"},
         "Keep"},
        {"A hidden", [](ServiceWorld& s) { s.object("/Level/A").setActive(false); }, {"B", "Keep"}, "Keep"},
        {"their parent hidden", [](ServiceWorld& s) { s.object("/Level").setActive(false); }, {"Keep"}, "Keep"},
        {"A hidden and shown again",
         [](ServiceWorld& s) {
             // Hiding and showing leaves A first in the world but makes its listener the latest
             // one enabled, so A is heard instead of Keep.
             s.object("/Level/A").setActive(false);
             s.object("/Level/A").setActive(true);
         },
         {"A", "B", "Keep"},
         "A"},
        {"A destroyed, before the frame ends",
         [](ServiceWorld& s) { s.world().destroy(s.object("/Level/A")); },
         {"B", "Keep"},
         "Keep"},
        {"A destroyed, after the frame",
         [](ServiceWorld& s) {
             s.world().destroy(s.object("/Level/A"));
             s.engine.frame(1.0f / 60.0f);
         },
         {"B", "Keep"},
         "Keep"},
        {"Keep's listener destroyed alone",
         [](ServiceWorld& s) {
             // Only the listener goes, so Keep's other components are still seen. Hearing falls
             // back to B, whose listener was enabled after A's.
             s.world().destroy(*s.object("/Keep").getComponent<AudioListener>());
             s.engine.frame(1.0f / 60.0f);
         },
         {"A", "B", "Keep"},
         "B"},
        {"A moved under a hidden object",
         [](ServiceWorld& s) { s.object("/Level/A").setParent(&s.object("/Shelf")); },
         {"B", "Keep"},
         "Keep"},
        {"C moved out of hiding, last in the level",
         [](ServiceWorld& s) { s.object("/Shelf/C").setParent(&s.object("/Level")); },
         {"A", "B", "C", "Keep"},
         "C"},
        {"A moved to the roots, after Keep",
         [](ServiceWorld& s) { s.object("/Level/A").setParent(nullptr); },
         {"B", "Keep", "A"},
         "Keep"},
        {"the scene replaced", [](ServiceWorld& s) { s.world().clearForSceneChange(); }, {"Keep"}, "Keep"},
        {"a new object", [](ServiceWorld& s) { s.kit("D", nullptr, 5); }, {"A", "B", "Keep", "D"}, "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, so no change carries over into the next.
        ServiceWorld s;
        c.change(s);

        // Apart from the two cases that run a frame themselves, nothing runs between the change
        // and these checks, so the services have to be up to date straight away.
        const SceneSnapshot scene = gatherScene(s.world());
        EXPECT_EQ(namesOf(scene.cameras), c.seen);  // equal depths: the world's order
        EXPECT_EQ(namesOf(scene.lights), c.seen);
        // Meshes and billboards promise no order, so only the set is compared.
        EXPECT_EQ(sorted(namesOf(scene.meshes)), sorted(c.seen));
        EXPECT_EQ(sorted(namesOf(scene.billboards)), sorted(c.seen));
        ASSERT_NE(scene.settings, nullptr);
        EXPECT_EQ(scene.settings->gameObject().name(), c.seen.front());
        ASSERT_NE(findMainCamera(s.world()), nullptr);
        EXPECT_EQ(findMainCamera(s.world())->gameObject().name(), c.seen.front());

        Names canvases;
        // The walk hands over elements in drawing order; keeping those that carry a Canvas gives
        // the order of the canvases.
        forEachElementInDrawOrder(s.world(), {1280, 720},
                                  [&](GameObject& element, const Placement&, const GroupState&) {
                                      if (element.getComponent<Canvas>()) canvases.push_back(element.name());
                                  });
        EXPECT_EQ(canvases, c.seen);  // equal sort orders: the world's order
        // The interface root is expected on the first canvas that does not belong to Keep, and on
        // Keep only when no other is left. With B, Keep, A seen it is B; with the parent hidden it
        // is Keep.
        const auto sceneCanvas =
            std::find_if(c.seen.begin(), c.seen.end(), [](const std::string& n) { return n != "Keep"; });
        ASSERT_NE(findUiRoot(s.world()), nullptr);
        EXPECT_EQ(findUiRoot(s.world())->name(), sceneCanvas != c.seen.end() ? *sceneCanvas : "Keep");

        // The backend gets the listener's position in this update, so it has to come before the
        // position is read.
        s.audio.update();
        const glm::vec3 ears = s.audio.silentBackend()->listener().position;
        EXPECT_EQ(ears, s.world().find(c.heard)->position());

        Names touched;
        // The sphere reaches far past the furthest kit, D at x = 50, so a missing name means the
        // collider was not in the physics world, not that it was out of reach.
        for (const Collider* collider : s.physics.overlapSphere({0, 0, 0}, 1000.0f))
            touched.push_back(collider->gameObject().name());
        EXPECT_EQ(sorted(touched), sorted(c.seen));
    }
}

// Follows two objects through a move and a change of priority. Cameras and canvases go through the
// same steps and must agree at each one.
TEST(EnabledComponents, CamerasOfEqualDepthAndCanvasesOfEqualSortOrderKeepTheWorldsOrderAsTheyMove) {
    // Enabled in the opposite order to the world's: the world's order still decides.
    Engine engine;
    GameObject& first = engine.world().createObject("First");
    GameObject& second = engine.world().createObject("Second");
    second.addComponent<Camera>();
    second.addComponent<Canvas>();
    first.addComponent<Camera>();
    first.addComponent<Canvas>();
    // Checks that cameras and canvases come in the same order, so the one list it returns stands
    // for both.
    const auto order = [&] {
        Names cameras = namesOf(gatherScene(engine.world()).cameras);
        Names canvases;
        forEachElementInDrawOrder(engine.world(), {1280, 720},
                                  [&](GameObject& element, const Placement&, const GroupState&) {
                                      if (element.getComponent<Canvas>()) canvases.push_back(element.name());
                                  });
        EXPECT_EQ(cameras, canvases);
        return cameras;
    };
    EXPECT_EQ(order(), (Names{"First", "Second"}));
    EXPECT_EQ(findMainCamera(engine.world())->gameObject().name(), "First");

    // Under a new parent placed after Second, First comes after it, though nothing was re-enabled.
    GameObject& holder = engine.world().createObject("Holder");
    // The roots were First, Second, Holder. With First now under Holder, a walk of the world meets
    // Second before it.
    first.setParent(&holder);
    EXPECT_EQ(order(), (Names{"Second", "First"}));
    EXPECT_EQ(findMainCamera(engine.world())->gameObject().name(), "Second");

    // A lower sort order and a lower depth still come first.
    first.getComponent<Camera>()->depth = -1;
    // Both values are lowered before order() runs, since it expects cameras and canvases to agree.
    // Second keeps its defaults, so -1 puts First ahead although it is later in the world.
    first.getComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(order(), (Names{"First", "Second"}));
}

}  // namespace
}  // namespace aegis::testing
