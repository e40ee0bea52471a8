/*
 * Checks that objects and colliders created before physics is installed take part once it is. The
 * scene is built on a bare Engine, because the PhysicsTest fixture installs physics while it is
 * constructed, before a test body can add anything.
 */
#include "tests/physics/physics_fixture.h"

namespace aegis::testing {
namespace {

TEST(PhysicsInstallTest, SceneBuiltBeforePhysicsJoinsItWhenInstalled) {
    Log::setEcho(false);
    Engine engine;
    GameObject& ground = engine.world().createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {20, 1, 20};
    GameObject& crate = engine.world().createObject("Crate");
    crate.setPosition({0, 3, 0});
    crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>();

    PhysicsWorld& physics = installPhysics(engine);
    EXPECT_EQ(&installPhysics(engine), &physics);  // once per engine
    // No frame has run yet, so installing alone must have made the earlier colliders visible to
    // rays.
    const auto hit = physics.raycast({0, 10, 0}, {0, -1, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &crate);
    for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);  // it fell, and the ground held it
}

}  // namespace
}  // namespace aegis::testing
