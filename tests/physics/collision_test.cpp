/*
 * Drops bodies onto floors frame by frame and checks which contacts are reported, to whom and with
 * what values. Recorders are attached before run(), since they note only what arrives while frames
 * pass, and take() then hands over the shared list and empties it. The layer tests read the body's
 * height instead of its contacts.
 */
#include <algorithm>
#include <functional>

#include "tests/physics/physics_fixture.h"

namespace aegis::testing {
namespace {

// Both parties hear of a contact, in no particular order.
Events sorted(Events events) {
    // Duplicates survive the sort, so a contact reported twice to one party still fails the
    // comparison.
    std::sort(events.begin(), events.end());
    return events;
}

TEST_F(PhysicsTest, LandingReachesBothPartiesOnceWithTheImpact) {
    GameObject& floor = ground();
    // The crate's underside starts at 3 - 0.5 = 2.5 m; the impact speed expected below is sqrt(2 *
    // 9.81 * 2.5), about 7.0.
    Rigidbody& crateBody = crate("Crate", {0, 3, 0}, 10.0f);
    ContactRecorder& crateEar = listen(crateBody.gameObject());
    ContactRecorder& floorEar = listen(floor);
    run(2.0f);  // lands from 2.5 m and settles
    EXPECT_EQ(sorted(take()), (Events{"Crate.hit:Ground", "Ground.hit:Crate"}));
    EXPECT_NEAR(crateBody.gameObject().position().y, 0.5f, 0.05f);

    const Collision& onCrate = crateEar.last;
    EXPECT_EQ(onCrate.gameObject, &floor);
    EXPECT_EQ(onCrate.rigidbody, nullptr);
    EXPECT_NEAR(onCrate.normal.y, 1.0f, 1e-3f);  // the ground pushes the crate up
    EXPECT_NEAR(onCrate.point.y, 0.0f, 0.1f);    // within a step's sinking
    // Free fall from 2.5 m: about 7 m/s when it meets the ground.
    EXPECT_NEAR(onCrate.relativeVelocity.y, -7.0f, 0.5f);

    // The same contact seen from the ground: normal and relative velocity change sign.
    const Collision& onFloor = floorEar.last;
    EXPECT_EQ(onFloor.rigidbody, &crateBody);
    EXPECT_NEAR(onFloor.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onFloor.relativeVelocity.y, 7.0f, 0.5f);
}

TEST_F(PhysicsTest, ChildCollidersReportToTheirBodysObjectToo) {
    ground();
    GameObject& soldier = object("Soldier", {0, 3, 0});
    soldier.addComponent<Rigidbody>().mass = 70.0f;
    // Boots has no Rigidbody of its own, so its collider counts towards the soldier's body. At
    // rest its centre is half its 0.2 m height above the ground.
    GameObject& boots = object("Boots", {0, 2.6f, 0}, &soldier);
    boots.addComponent<BoxCollider>().size = {0.6f, 0.2f, 0.6f};
    listen(soldier);
    listen(boots);
    run(1.5f);
    EXPECT_EQ(sorted(take()), (Events{"Boots.hit:Ground", "Soldier.hit:Ground"}));
    EXPECT_NEAR(boots.position().y, 0.1f, 0.05f);  // the body came down with its collider under it
}

TEST_F(PhysicsTest, LayersThatIgnoreEachOtherPassThrough) {
    struct Case {
        const char* label;
        int debris, floor;
        bool ignore;
        bool landed;
    };
    const Case cases[] = {
        {"layers collide", 8, 9, false, true},
        {"layers ignore each other", 10, 11, true, false},
        {"one layer ignoring itself", 12, 12, true, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        physics.ignoreLayerCollision(c.debris, c.floor, c.ignore);
        // Asked with the two layers swapped, because the rule must hold in both directions.
        EXPECT_EQ(physics.layersCollide(c.floor, c.debris), !c.ignore);
        // Each case gets its own 4 m wide floor 10 m further along, so earlier floors and crates
        // cannot interfere. A crate that lands rests at y = 0.5; one that passes through is far
        // below 0 after 1.5 s.
        GameObject& floor = box("Floor", {x += 10.0f, -0.5f, 0}, {4, 1, 4}, c.floor);
        Rigidbody& debris = crate("Debris", floor.position() + glm::vec3(0, 2, 0));
        debris.gameObject().setLayer(c.debris);
        run(1.5f);
        EXPECT_EQ(debris.gameObject().position().y > 0.0f, c.landed);
    }
}

TEST_F(PhysicsTest, ChangingTheMatrixLetsRestingBodiesFall) {
    constexpr int Debris = 8;
    ground();
    Rigidbody& debris = crate("Debris", {0, 0.5f, 0});
    debris.gameObject().setLayer(Debris);
    run(1.0f);
    EXPECT_NEAR(debris.gameObject().position().y, 0.5f, 0.05f);
    physics.ignoreLayerCollision(Debris, 0);
    // A body at rest may be asleep, and would then hang where it is although nothing holds it any
    // more.
    debris.wakeUp();
    run(0.5f);
    EXPECT_LT(debris.gameObject().position().y, 0.0f);
}

class Grenade : public Component {
public:
    // Must be set before a contact can arrive: calling an empty std::function throws.
    std::function<void()> onImpact;
    void onCollisionEnter(const Collision&) override { onImpact(); }
};

TEST_F(PhysicsTest, ImpactHandlerMayDestroyItsOwnObject) {
    GameObject& floor = ground();
    listen(floor);
    Rigidbody& grenade = crate("Grenade", {0, 2, 0}, 0.4f);
    grenade.gameObject().addComponent<Grenade>().onImpact = [&] { world.destroy(grenade.gameObject()); };
    listen(grenade.gameObject());
    crate("Bystander", {3, 0.5f, 0});
    run(1.5f);
    // The grenade went off on impact; the ground still heard of it.
    EXPECT_EQ(world.find("Grenade"), nullptr);
    const Events heard = take();
    // The list may also hold the bystander's contact, so only this one entry is looked for.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Ground.hit:Grenade"), heard.end());
    EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, -1, 0}, 10.0f)->gameObject->name() == "Grenade");
}

}  // namespace
}  // namespace aegis::testing
