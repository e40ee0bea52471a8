/*
 * Drives rigid bodies through the engine and checks what reaches their game objects: falling,
 * pushes, sleep, teleports, and leaving and rejoining the world. Tests place crates, boxes and
 * ground with the fixture's helpers, advance time, then read position from the object and velocity
 * from the body. Most go through whole frames; the test of a continuous force calls physics.step
 * itself, because its result depends on the exact number of steps. Raycasts show which colliders
 * the world holds and whether a body carries them.
 */
#include <string>
#include <vector>

#include "tests/physics/physics_fixture.h"

namespace aegis::testing {
namespace {

TEST_F(PhysicsTest, DynamicBodiesFallUnderGravityAtTheFixedRate) {
    Rigidbody& body = crate("Crate", {0, 100, 0});
    run(1.0f);
    // 50 steps of 0.02 s with semi-implicit Euler: the fall is v * t summed over the steps.
    const float g = 9.81f, dt = 0.02f;
    // Each step moves the body by its already increased speed, so the sum is 9.81 * 0.0004 * 1275
    // = 5.003 m. The textbook g * t * t / 2 gives 4.905 m, which the 0.05 tolerance tells apart.
    float fallen = 0.0f;
    for (int i = 1; i <= 50; ++i) fallen += g * dt * static_cast<float>(i) * dt;
    EXPECT_NEAR(body.gameObject().position().y, 100.0f - fallen, 0.05f);
    EXPECT_NEAR(body.velocity().y, -g, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyStaysUntilSwitchedToDynamic) {
    ground();
    Rigidbody& body = crate("Corpse", {0, 3, 0}, 80.0f, true);
    run(1.0f);
    EXPECT_FLOAT_EQ(body.gameObject().position().y, 3.0f);
    EXPECT_FALSE(body.isSleeping());
    body.setKinematic(false);
    // About 15 steps: the body should fall 0.47 m to y 2.53 and reach 2.9 m/s, well past both
    // limits below.
    run(0.3f);
    EXPECT_LT(body.gameObject().position().y, 2.8f);
    EXPECT_LT(body.velocity().y, -1.0f);
    run(2.0f);
    EXPECT_NEAR(body.gameObject().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsObjectAndPushesCrates) {
    ground();
    Rigidbody& door = crate("Door", {0, 0.5f, 0}, 1.0f, true);
    Rigidbody& prop = crate("Prop", {1.2f, 0.5f, 0}, 5.0f);
    run(0.5f);
    // Thirty moves of 0.05 m take the door to x 1.5, beyond the prop's start at 1.2. A frame after
    // each move lets the contact push the prop along; one jump would land the door past the prop's
    // centre.
    for (int i = 0; i < 30; ++i) {  // the door swings through where the prop rests
        door.gameObject().translate({0.05f, 0, 0});
        engine.frame(Frame);
    }
    EXPECT_GT(prop.gameObject().position().x, 2.0f);
    EXPECT_NEAR(door.gameObject().position().x, 1.5f, 1e-4f);  // and is not pushed back
}

TEST_F(PhysicsTest, ImpulsesAndVelocityChangesActAtOnce) {
    struct Case {
        const char* label;
        ForceMode mode;
        float mass;
        glm::vec3 push;
        glm::vec3 expected;  // change of velocity
    };
    // An impulse is divided by mass (4 / 2 gives 2 m/s, 40 / 80 gives 0.5), while a velocity
    // change is added as it stands.
    const Case cases[] = {
        {"impulse on a light body", ForceMode::Impulse, 2.0f, {4, 0, 0}, {2, 0, 0}},
        {"impulse on a heavy body", ForceMode::Impulse, 80.0f, {0, 40, 0}, {0, 0.5f, 0}},
        {"velocity change ignores mass", ForceMode::VelocityChange, 80.0f, {0, 0, -3}, {0, 0, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Rigidbody& body = crate(c.label, {0, 10, 0}, c.mass);
        body.useGravity = false;
        body.setVelocity({1, 0, 0});
        body.addForce(c.push, c.mode);
        // No frame runs between the push and this reading, so the change must show at once, on top
        // of the 1 m/s the body already had.
        EXPECT_NEAR(glm::length(body.velocity() - (glm::vec3(1, 0, 0) + c.expected)), 0.0f, 1e-4f);
        world.destroy(body.gameObject());
        // The next case's body takes the same spot, so a frame passes after the old one is
        // destroyed.
        engine.frame(Frame);
    }
}

TEST_F(PhysicsTest, ForceActsOverOneStepAndKinematicBodiesIgnoreIt) {
    Rigidbody& body = crate("Rocket", {0, 10, 0}, 2.0f);
    Rigidbody& statue = crate("Statue", {5, 10, 0}, 2.0f, true);
    body.useGravity = false;
    engine.frame(Frame);  // both in the world
    body.addForce({100, 0, 0});
    statue.addForce({100, 0, 0}, ForceMode::Impulse);
    physics.step(0.02f);
    EXPECT_NEAR(body.velocity().x, 100.0f / 2.0f * 0.02f, 1e-4f);
    // A force still acting would add another 1 m/s here and give 2.
    physics.step(0.02f);  // forces do not linger
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
    // Taken as a push, the impulse would mean 50 m/s and 2 m of travel over the two steps.
    EXPECT_FLOAT_EQ(statue.gameObject().position().x, 5.0f);
}

TEST_F(PhysicsTest, NothingMovesWhileThePauseHolds) {
    Rigidbody& body = crate("Crate", {0, 10, 0});
    body.setVelocity({3, 0, 0});
    engine.clock().setTimeScale(0.0f);
    run(1.0f);
    // Compared exactly, because even one step at 3 m/s would already shift the body by 0.06 m.
    EXPECT_EQ(body.gameObject().position(), glm::vec3(0, 10, 0));
    engine.clock().setTimeScale(1.0f);
    // The velocity set before the pause is still there: half a second gives about 1.5 m along x
    // and a 1.3 m fall.
    run(0.5f);
    EXPECT_GT(body.gameObject().position().x, 1.0f);
    EXPECT_LT(body.gameObject().position().y, 9.0f);
}

TEST_F(PhysicsTest, MovingADynamicBodyByHandTeleportsItKeepingItsVelocity) {
    Rigidbody& body = crate("Crate", {0, 10, 0});
    body.useGravity = false;
    body.setVelocity({0, 0, -1});
    run(0.5f);
    // This also puts z back to 0 from about -0.5, so only the drift of the second half second
    // remains at the end.
    body.gameObject().setPosition({20, 10, 0});
    run(0.5f);
    EXPECT_NEAR(body.gameObject().position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(body.gameObject().position().z, -0.5f, 0.05f);  // still drifting after the jump
}

TEST_F(PhysicsTest, BodiesAtRestFallAsleepAndWakeWhenPushed) {
    ground();
    Rigidbody& body = crate("Crate", {0, 0.5f, 0});
    run(3.0f);
    EXPECT_TRUE(body.isSleeping());
    body.addForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(body.isSleeping());
    run(0.2f);
    EXPECT_GT(body.gameObject().position().y, 1.0f);
}

TEST_F(PhysicsTest, HiddenBodyLeavesTheWorldAndComesBackWhereItIs) {
    ground();
    Rigidbody& body = crate("Crate", {0, 5, 0});
    body.gameObject().setActive(false);
    run(1.0f);
    EXPECT_EQ(body.gameObject().position().y, 5.0f);
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20.0f)->gameObject->name() == "Crate");
    body.gameObject().setActive(true);
    run(2.0f);
    EXPECT_NEAR(body.gameObject().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, NonPositiveMassIsReadAsOneKilogram) {
    Rigidbody& body = crate("Crate", {0, 10, 0}, 0.0f);
    body.useGravity = false;
    body.addForce({3, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
    EXPECT_TRUE(Log::contains("mass 0 is not positive"));
}

// A body taken out (in any order among others) hands back exactly its own colliders: its solid
// parts become level geometry, its trigger a standing zone, the mesh it could not carry a floor;
// the other bodies go on as they were, and the body put back carries them all again.
TEST_F(PhysicsTest, ABodyTakenOutHandsBackOnlyItsOwnColliders) {
    // Names the first object a downward ray meets, with "moving" if the hit reports a rigidbody
    // and "standing" if it reports none.
    const auto hitAt = [&](float x, float fromY, QueryTriggers triggers = QueryTriggers::Ignore) -> std::string {
        const auto hit = physics.raycast({x, fromY, 0.0f}, {0, -1, 0}, 30.0f, AllLayers, triggers);
        return hit ? hit->gameObject->name() + (hit->rigidbody ? " moving" : " standing") : "nothing";
    };
    // First, middle and last of the five, so removal is tried at both ends of the row and inside
    // it.
    for (const int takenOut : {0, 2, 4}) {
        SCOPED_TRACE("body " + std::to_string(takenOut) + " of five taken out");
        std::vector<Rigidbody*> crates;
        for (int i = 0; i < 5; ++i) {
            Rigidbody& body = crate("Crate" + std::to_string(i), {3.0f * static_cast<float>(i), 10.0f, 0.0f});
            body.useGravity = false;
            crates.push_back(&body);
        }
        GameObject& carrier = crates[static_cast<std::size_t>(takenOut)]->gameObject();
        const float x = carrier.position().x;
        // Zone at 12, crate at 10 and floor at 8 form a column: a ray from 20 meets the zone
        // first, or the crate when triggers are ignored, and one from 8.5 starts below the crate.
        GameObject& zone = box("Zone", {x, 12.0f, 0.0f}, glm::vec3(1.0f), 0, true);
        zone.setParent(&carrier, true);
        GameObject& floor = object("Floor", {x, 8.0f, 0.0f}, &carrier);
        auto& mesh = floor.addComponent<MeshCollider>();
        mesh.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
        // Both triangles are wound so that their normals point up, towards the rays.
        mesh.indices = {0, 2, 1, 0, 3, 2};
        run(0.1f);
        EXPECT_EQ(hitAt(x, 20.0f, QueryTriggers::Collide), "Zone moving");
        EXPECT_EQ(hitAt(x, 8.5f), "nothing") << "a triangle mesh does not move with a body";

        // Only the body component is switched off; the object stays active, so its colliders must
        // remain in the world.
        crates[static_cast<std::size_t>(takenOut)]->setEnabled(false);
        run(0.1f);
        EXPECT_EQ(hitAt(x, 20.0f), "Crate" + std::to_string(takenOut) + " standing");
        EXPECT_EQ(hitAt(x, 20.0f, QueryTriggers::Collide), "Zone standing");
        EXPECT_EQ(hitAt(x, 8.5f), "Floor standing");
        for (int i = 0; i < 5; ++i) {
            if (i != takenOut) {
                EXPECT_EQ(hitAt(3.0f * static_cast<float>(i), 20.0f), "Crate" + std::to_string(i) + " moving");
            }
        }

        crates[static_cast<std::size_t>(takenOut)]->setEnabled(true);
        crates[static_cast<std::size_t>(takenOut)]->setVelocity({0, -1, 0});
        run(0.5f);
        EXPECT_LT(carrier.position().y, 9.8f) << "it moves again";
        EXPECT_EQ(hitAt(x, 20.0f, QueryTriggers::Collide), "Zone moving");
        EXPECT_EQ(hitAt(x, 20.0f), "Crate" + std::to_string(takenOut) + " moving");
        EXPECT_EQ(hitAt(x, 8.5f), "nothing");
        // The zone and floor are children of the carrier and must go with it, or they would be hit
        // in the next round.
        for (Rigidbody* body : crates) world.destroy(body->gameObject());
        run(0.05f);
        EXPECT_EQ(hitAt(x, 20.0f, QueryTriggers::Collide), "nothing");
    }
}

}  // namespace
}  // namespace aegis::testing
