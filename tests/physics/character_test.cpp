#include <cmath>

#include "engine/core/math.h"
#include "tests/physics/physics_fixture.h"

namespace aegis::testing {
namespace {

// A player standing at the origin (its object's origin is at its feet) on flat ground.
class CharacterTest : public PhysicsTest {
protected:
    CharacterTest() {
        ground();
        controller.radius = 0.4f;
        controller.height = 1.8f;
        controller.stepOffset = 0.4f;
        controller.slopeLimit = 45.0f;
        settle();
    }
    // Lets the player drop onto whatever is under it.
    void settle() { walk(glm::vec3(0.0f), 0.3f); }
    // What the player's script does each frame: walk at 3 m/s, fall under gravity.
    void walk(const glm::vec3& direction, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / Frame + 0.5f); i < n; ++i) {
            fallSpeed = controller.isGrounded() ? -1.0f : fallSpeed - 9.81f * Frame;
            controller.move(direction * 3.0f * Frame + glm::vec3(0, fallSpeed * Frame, 0));
            engine.frame(Frame);
        }
    }
    glm::vec3 feet() const { return player.position(); }

    GameObject& player = object("Player", {0, 0.01f, 0});
    CharacterController& controller = player.addComponent<CharacterController>();
    float fallSpeed = 0.0f;
    const glm::vec3 forward{0, 0, -1};
};

TEST_F(CharacterTest, StandsOnTheGround) {
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.05f);
}

TEST_F(CharacterTest, ClimbsStepsUpToItsStepOffset) {
    struct Case {
        float height;
        bool climbs;
    };
    float x = 0.0f;
    for (const Case c : {Case{0.3f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.height);
        player.setPosition({x += 10.0f, 0.01f, 0});
        settle();
        box("Step", {x, c.height * 0.5f, -3}, {4, c.height, 4}, 0);  // its edge at z = -1
        walk(forward, 1.5f);
        if (c.climbs) {
            EXPECT_NEAR(feet().y, c.height, 0.05f);
            EXPECT_LT(feet().z, -3.0f);
        } else {
            EXPECT_NEAR(feet().y, 0.0f, 0.05f);
            EXPECT_NEAR(feet().z, -1.0f + controller.radius, 0.05f);  // against the step
            EXPECT_TRUE(controller.collisionFlags() & CollisionSides);
        }
        EXPECT_TRUE(controller.isGrounded());
    }
}

TEST_F(CharacterTest, SlidesAlongWallsWithoutPassingThem) {
    box("Wall", {0, 1.5f, -2}, {20, 3, 1});  // its face at z = -1.5
    walk(glm::normalize(glm::vec3(-1, 0, -1)), 2.0f);
    EXPECT_NEAR(feet().z, -1.5f + controller.radius, 0.05f);
    EXPECT_LT(feet().x, -2.5f);  // kept going along it
    // However far one move goes.
    controller.move({0, 0, -25});
    EXPECT_GT(feet().z, -1.5f);
    EXPECT_TRUE(controller.collisionFlags() & CollisionSides);
}

TEST_F(CharacterTest, ClimbsRampsUpToItsSlopeLimit) {
    struct Case {
        float degrees;
        bool climbs;
    };
    float x = 0.0f;
    for (const Case c : {Case{30.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        player.setPosition({x += 10.0f, 0.01f, 0});
        settle();
        const float length = 4.0f, rise = length * std::tan(c.degrees * math::Deg2Rad);
        GameObject& ramp = object("Ramp", {x, 0, -1.0f - length * 0.5f});  // foot at z = -1
        ramp.addComponent<MeshCollider>().ramp = {4, rise, length};
        walk(forward, 1.0f);
        if (c.climbs) {
            EXPECT_GT(feet().y, 0.5f);
            // On the slope: the ramp's height where the player stands.
            EXPECT_NEAR(feet().y, (-1.0f - feet().z) * std::tan(c.degrees * math::Deg2Rad), 0.15f);
            EXPECT_TRUE(controller.isGrounded());
        } else {
            EXPECT_LT(feet().y, 0.45f);
            EXPECT_GT(feet().z, -1.5f);
        }
    }
}

TEST_F(CharacterTest, FallsUntilItLands) {
    player.setPosition({0, 3, 0});
    walk(glm::vec3(0.0f), 0.1f);
    EXPECT_FALSE(controller.isGrounded());
    EXPECT_LT(controller.velocity().y, -0.5f);
    walk(glm::vec3(0.0f), 1.0f);
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.05f);
    EXPECT_NEAR(controller.velocity().y, 0.0f, 0.1f);
}

TEST_F(CharacterTest, OneHugeFallDoesNotTunnelThroughAThinFloor) {
    box("Catwalk", {50, 9.95f, 0}, {4, 0.1f, 4});
    player.setPosition({50, 12, 0});
    const int flags = controller.move({0, -500, 0});
    EXPECT_TRUE(flags & CollisionBelow);
    EXPECT_NEAR(feet().y, 10.0f, 0.05f);
}

TEST_F(CharacterTest, HitsItsHeadOnCeilings) {
    box("Ceiling", {0, 2.5f, 0}, {4, 0.2f, 4});  // underside at 2.4
    const int flags = controller.move({0, 2, 0});
    EXPECT_TRUE(flags & CollisionAbove);
    EXPECT_NEAR(feet().y + controller.height, 2.4f, 0.05f);
}

TEST_F(CharacterTest, CrouchesAnywhereButStandsOnlyWhereThereIsRoom) {
    EXPECT_TRUE(controller.setHeight(1.0f));
    EXPECT_NEAR(feet().y, 0.0f, 0.05f);       // the feet stay down
    box("Vent", {0, 1.3f, 0}, {4, 0.2f, 4});  // underside at 1.2: room to crouch, not to stand
    EXPECT_FALSE(controller.setHeight(1.8f));
    EXPECT_FLOAT_EQ(controller.height, 1.0f);
    // Rays see the crouched capsule, not the standing one.
    EXPECT_FALSE(physics.raycast({0, 1.1f, 5}, forward, 10.0f));
    EXPECT_EQ(physics.raycast({0, 0.5f, 5}, forward, 10.0f)->collider, &controller);
    world.destroy(*world.find("Vent"));
    engine.frame(Frame);
    EXPECT_TRUE(controller.setHeight(1.8f));
}

TEST_F(CharacterTest, IsBlockedByCratesWithoutShovingThem) {
    Rigidbody& prop = crate("Crate", {0, 0.5f, -2}, 20.0f);
    run(1.0f);
    const glm::vec3 before = prop.gameObject().position();
    walk(forward, 1.5f);
    EXPECT_NEAR(feet().z, -1.5f + controller.radius, 0.05f);
    EXPECT_LT(glm::length(prop.gameObject().position() - before), 0.05f);
}

TEST_F(CharacterTest, IsNotPushedByBodiesThatLandOnIt) {
    Rigidbody& prop = crate("Crate", {0.2f, 4, 0}, 40.0f);
    walk(glm::vec3(0.0f), 2.0f);
    EXPECT_NEAR(glm::length(feet()), 0.0f, 0.02f);
    // It glanced off the player's head and lies beside it, not inside it.
    const glm::vec3 offset = prop.gameObject().position() - feet();
    EXPECT_GT(glm::length(glm::vec2(offset.x, offset.z)), controller.radius + 0.45f);
}

}  // namespace
}  // namespace aegis::testing
