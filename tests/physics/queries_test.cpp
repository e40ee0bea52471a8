/*
 * Asks the physics world what a ray, a line, a swept sphere or a still sphere meets, and checks
 * the objects found, their distances and the filters. A collider has to pass both the layer mask
 * and the trigger setting, and triggers are left out unless asked for. Most tests query right
 * after building the scene, with no frame run in between. Only the resized crate needs a short run
 * before its new extent is looked for.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/field_reader.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "engine/physics/register_physics_components.h"
#include "tests/physics/physics_fixture.h"

namespace aegis::testing {
namespace {

// Both differ from layer 0, where the zone lies, so a mask can pick out or drop each target
// separately.
constexpr int CoverLayer = 3;
constexpr int EnemyLayer = 5;

// Down the -Z range from the origin: a trigger zone at 2.5 m, cover (layer 3) at 4.5 m and an
// enemy (layer 5) at 6.5 m, each 1 m thick.
class RangeTest : public PhysicsTest {
protected:
    // A near face lies half the 1 m depth in front of the centre: for the zone, -3 + 0.5 = -2.5.
    // All three are centred on the ray's axis, so each hides the ones behind it.
    RangeTest() {
        box("Zone", {0, 0, -3}, {4, 4, 1}, 0, true);
        box("Cover", {0, 0, -5}, {4, 4, 1}, CoverLayer).setTag("Cover");
        box("Enemy", {0, 0, -7}, {4, 4, 1}, EnemyLayer).setTag("Enemy");
    }
    const glm::vec3 forward{0, 0, -1};
};

TEST_F(RangeTest, RaycastHonoursLayerMaskAndTriggers) {
    struct Case {
        const char* label;
        int mask;
        QueryTriggers triggers;
        const char* expected;  // null: nothing hit
        float distance;
    };
    // The fourth row asks for triggers as well, yet the zone is not hit: its layer 0 is not in the
    // mask. Dropping only the cover's bit, as the third row does, lets the ray go on to 6.5 m.
    const Case cases[] = {
        {"triggers are looked through", AllLayers, QueryTriggers::Ignore, "Cover", 4.5f},
        {"triggers hit when asked", AllLayers, QueryTriggers::Collide, "Zone", 2.5f},
        {"masked-out cover is shot through", AllLayers & ~layerBit(CoverLayer), QueryTriggers::Ignore, "Enemy", 6.5f},
        {"only the enemy layer", layerBit(EnemyLayer), QueryTriggers::Collide, "Enemy", 6.5f},
        {"empty mask", 0, QueryTriggers::Collide, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto hit = physics.raycast({0, 0, 0}, forward, 100.0f, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject->name(), c.expected);
        EXPECT_EQ(&hit->collider->gameObject(), hit->gameObject);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, -c.distance, 1e-3f);
        // The normal points back towards where the ray came from, hence +Z for a ray going down
        // -Z.
        EXPECT_NEAR(hit->normal.z, 1.0f, 1e-3f);
        EXPECT_EQ(hit->rigidbody, nullptr);
    }
}

TEST_F(RangeTest, RaycastStopsAtMaxDistance) {
    // The cover's face is at 4.5 m, so 4.4 falls short and 4.6 reaches it. The zone at 2.5 m is
    // nearer than both but is skipped as a trigger.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, forward, 4.4f));
    EXPECT_TRUE(physics.raycast({0, 0, 0}, forward * 10.0f, 4.6f));  // direction length does not matter
}

TEST_F(RangeTest, RaycastAllListsEverythingNearestFirst) {
    const auto hits = physics.raycastAll({0, 0, 0}, forward, 100.0f, AllLayers, QueryTriggers::Collide);
    // Stops the test here on a wrong count, as the lines below index three entries.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "Zone");
    EXPECT_EQ(hits[1].gameObject->tag(), "Cover");
    EXPECT_EQ(hits[2].gameObject->tag(), "Enemy");
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, forward, 100.0f).size(), 2u);  // the zone is a trigger
}

TEST_F(RangeTest, HiddenOrDestroyedCoverNoLongerStopsBullets) {
    GameObject& cover = *world.find("Cover");
    // No frame runs before the next query, so switching an object off or on has to count at once.
    cover.setActive(false);
    EXPECT_EQ(physics.raycast({0, 0, 0}, forward, 100.0f)->gameObject->name(), "Enemy");
    cover.setActive(true);
    EXPECT_EQ(physics.raycast({0, 0, 0}, forward, 100.0f)->gameObject->name(), "Cover");
    world.destroy(cover);  // gone for queries at once, though released at the end of the frame
    EXPECT_EQ(physics.raycast({0, 0, 0}, forward, 100.0f)->gameObject->name(), "Enemy");
    // This frame releases the object, so the cover reference must not be used after it. The
    // repeated query shows that the release itself changes nothing for rays.
    engine.frame(Frame);
    EXPECT_EQ(physics.raycast({0, 0, 0}, forward, 100.0f)->gameObject->name(), "Enemy");
}

TEST_F(RangeTest, LinecastTellsLineOfSight) {
    // The line ends at z = -4, half a metre before the cover's face.
    EXPECT_FALSE(physics.linecast({0, 0, 0}, {0, 0, -4}));  // the trigger zone does not block sight
    const auto blocked = physics.linecast({0, 0, 0}, {0, 0, -8});
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->gameObject->name(), "Cover");
    // Layer 0 holds only the zone here, and a trigger does not block.
    EXPECT_FALSE(physics.linecast({0, 0, 0}, {0, 0, -8}, layerBit(0)));
}

TEST_F(PhysicsTest, RayReportsWhichColliderOfABodyItHit) {
    // A soldier: one body, a torso box and a head sphere on child objects.
    GameObject& soldier = object("Soldier", {0, 0, -5});
    auto& body = soldier.addComponent<Rigidbody>();
    body.isKinematic = true;
    // The torso spans y 0.6 to 1.4 and the head 1.55 to 1.85, so the rays at 1.7 and 1.0 can each
    // meet only one of them. Neither child has a Rigidbody; the hit must name the parent's.
    object("Torso", {0, 1, -5}, &soldier).addComponent<BoxCollider>().size = {0.5f, 0.8f, 0.3f};
    GameObject& head = object("Head", {0, 1.7f, -5}, &soldier);
    head.setTag("Head");
    auto& skull = head.addComponent<SphereCollider>();
    skull.radius = 0.15f;

    const auto headshot = physics.raycast({0, 1.7f, 0}, {0, 0, -1}, 100.0f);
    ASSERT_TRUE(headshot);
    EXPECT_EQ(headshot->collider, &skull);
    EXPECT_EQ(headshot->gameObject->tag(), "Head");
    EXPECT_EQ(headshot->rigidbody, &body);
    EXPECT_NEAR(headshot->distance, 5.0f - 0.15f, 1e-3f);
    EXPECT_EQ(physics.raycast({0, 1.0f, 0}, {0, 0, -1}, 100.0f)->gameObject->name(), "Torso");
}

TEST_F(PhysicsTest, SphereCastCatchesWhatARayMissesAndIgnoresWhatItStartsIn) {
    box("Post", {0.8f, 0, -5}, {1, 1, 1});  // its near face spans x 0.3..1.3 at z = -4.5
    box("Crate", {0, 0, 0}, {1, 1, 1});     // around the cast's origin
    // The ray starts inside the crate, and the check allows for either outcome there; it only
    // rules out the post, whose edge is 0.3 m to the side.
    const auto ray = physics.raycast({0, 0, 0}, {0, 0, -1}, 20.0f);
    EXPECT_TRUE(!ray || ray->gameObject->name() != "Post");
    // With radius 0.5 and the edge 0.3 to the side, contact comes sqrt(0.25 - 0.09) = 0.4 m before
    // the face: 4.5 - 0.4 = 4.1.
    const auto hit = physics.sphereCast({0, 0, 0}, 0.5f, {0, 0, -1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Post");
    // The sphere meets the face's edge at x = 0.3: its centre stops 0.4 m short of the face.
    EXPECT_NEAR(hit->distance, 4.1f, 0.05f);
    // Three metres end short of the post, and the crate around the start is not reported either,
    // so nothing is left to hit.
    EXPECT_FALSE(physics.sphereCast({0, 0, 0}, 0.5f, {0, 0, -1}, 3.0f));
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatABlastReaches) {
    ground();
    Rigidbody& nearCrate = crate("Near", {1, 0.5f, 0});
    crate("Mid", {0, 0.5f, 3});
    // Reach is measured to the surface, not the centre: Mid's near face is 2.5 m away and inside
    // the 3 m blast, while this one's is at 5.5 m.
    crate("Far", {6, 0.5f, 0});
    GameObject& ally = box("Ally", {-2, 0.5f, 0}, glm::vec3(1.0f), 7);
    box("Pickup", {0, 0.5f, -2}, glm::vec3(1.0f), 0, true);

    // Sorted so that the comparison does not depend on the order in which the query lists
    // colliders.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(physics.overlapSphere({0, 0.5f, 0}, 3.0f)),
              (std::vector<std::string>{"Ally", "Ground", "Mid", "Near"}));
    EXPECT_EQ(names(physics.overlapSphere({0, 0.5f, 0}, 3.0f, AllLayers & ~layerBit(ally.layer()))),
              (std::vector<std::string>{"Ground", "Mid", "Near"}));
    // At height 0.5 a 0.2 m sphere stays clear of the ground, so the pickup is the only thing it
    // can touch.
    EXPECT_EQ(names(physics.overlapSphere({0, 0.5f, -2}, 0.2f, AllLayers, QueryTriggers::Collide)),
              (std::vector<std::string>{"Pickup"}));
    EXPECT_TRUE(physics.overlapSphere({0, 0.5f, -2}, 0.2f).empty());
    // Blast damage finds the body through the collider.
    const auto nearOnly = physics.overlapSphere({1, 0.5f, 0}, 0.1f);
    ASSERT_EQ(nearOnly.size(), 1u);
    EXPECT_EQ(nearOnly[0]->attachedRigidbody(), &nearCrate);
}

TEST_F(PhysicsTest, NonsenseQueriesFindNothingAndSaySo) {
    // Stands in the way of the queries below, so an empty answer comes from the bad argument and
    // not from an empty scene. The last ray proves it: an infinite distance is accepted and hits.
    box("Wall", {0, 0, -5}, {4, 4, 1});
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}, 100.0f));
    EXPECT_TRUE(Log::contains("without a direction"));
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, -1}, std::nanf("")));
    EXPECT_FALSE(physics.sphereCast({0, 0, 0}, -1.0f, {0, 0, -1}, 100.0f));
    EXPECT_TRUE(physics.overlapSphere({0, 0, -5}, 0.0f).empty());
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, -1}, std::numeric_limits<float>::infinity()));
}

// Shapes are not compared at every step: a collider grown from data (a script's set-field) or in
// code followed by refresh() is built again, and rays find its new extent.
TEST_F(PhysicsTest, ACrateGrownFromDataOrInCodeWithRefreshIsHitAtItsNewSize) {
    TypeRegistry types;
    registerPhysicsComponents(types);
    const ComponentTypeInfo& boxType = *types.find("BoxCollider");
    const auto grow = [&](BoxCollider& collider, bool fromData) {
        if (fromData) {
            FieldReader reader(nullptr, {});
            const Status read = reader.read(collider, boxType, *boxType.field("size"), Json::array({3, 1, 1}));
            // Inside a lambda a failed ASSERT leaves only the lambda; the test itself goes on to
            // the raycast.
            ASSERT_TRUE(read) << read.error();
        } else {
            collider.size = {3, 1, 1};
            collider.refresh();
        }
    };
    for (const bool fromData : {true, false}) {
        SCOPED_TRACE(fromData ? "from data" : "in code");
        GameObject& crate = box("Crate", {0, 0, -5}, glm::vec3(1.0f));
        // Gives the collider a few frames at its old size, so that the later hit shows a rebuild
        // and not a first build.
        run(0.1f);
        // Outside the old half width of 0.5 and inside the new one of 1.5.
        const glm::vec3 pastTheOldEdge{1.2f, 0, 0};
        EXPECT_FALSE(physics.raycast(pastTheOldEdge, {0, 0, -1}, 10.0f));
        grow(*crate.getComponent<BoxCollider>(), fromData);
        run(0.05f);
        const auto hit = physics.raycast(pastTheOldEdge, {0, 0, -1}, 10.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject, &crate);
        // The next round puts its crate in the same place and first expects a miss, so the grown
        // one has to be gone by then.
        world.destroy(crate);
        run(0.05f);
    }
}

}  // namespace
}  // namespace aegis::testing
