// A level made of box colliders, baked as the scene loads and read back from the cache when the
// same scene loads again.
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "tests/nav/nav_fixture.h"

namespace aegis::testing {
namespace {

class SceneLevelTest : public NavTest {
protected:
    SceneLevelTest() {
        // NavTest's constructor has already run, so physics joins an engine that has navigation
        // installed.
        installPhysics(engine);
        // The builder captures nothing from the fixture and makes fresh objects at each call,
        // which lets the same scene be loaded twice.
        engine.scenes().registerScene("Compound", 0, [] {
            SceneRoots build;
            auto level = std::make_unique<GameObject>("Level");
            const auto box = [&level](const char* name, const glm::vec3& position, const glm::vec3& size) {
                auto part = std::make_unique<GameObject>(name);
                part->setLocalPosition(position);
                part->addComponent<BoxCollider>().size = size;
                level->addChild(std::move(part));
            };
            // Sizes are full extents: the floor's top is at y = 0 and it spans -10 to 10, while
            // the wall spans z = -6 to 6 and leaves 4 m free at either end.
            box("Floor", {0.0f, -0.25f, 0.0f}, {20.0f, 0.5f, 20.0f});
            box("Wall", {0.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 12.0f});
            build.push_back(std::move(level));
            auto guard = std::make_unique<GameObject>("Guard");
            guard->setLocalPosition({-4.0f, 0.0f, 0.0f});
            guard->addComponent<NavMeshAgent>();
            build.push_back(std::move(guard));
            return build;
        });
    }
};

TEST_F(SceneLevelTest, TheLevelsCollidersAreBakedWhenTheSceneLoads) {
    ASSERT_TRUE(engine.scenes().loadSceneNow("Compound"));
    EXPECT_EQ(navigation.lastBake().source, NavBakeReport::Source::Baked);

    auto* guard = engine.world().find("Guard")->getComponent<NavMeshAgent>();
    const glm::vec3 goal(4.0f, 0.0f, 0.0f);
    ASSERT_TRUE(guard->setDestination(goal));
    // The straight line is 8 m. Round the wall's corners at x = -0.5 and 0.5, z = 6, it is about
    // 6.95 + 1 + 6.95 = 14.9 m, so 14 tells a detour from a path through the wall.
    EXPECT_GT(guard->remainingDistance(), 14.0f) << "the way leads round the wall";
    ASSERT_TRUE(arrives(*guard, 15.0f));
    EXPECT_LT(glm::distance(guard->gameObject().position(), goal), 0.1f);

    ASSERT_TRUE(engine.scenes().loadSceneNow("Compound"));
    EXPECT_TRUE(navigation.lastBake().fromCache());
    // The reload built a new guard, so the pointer from the first load must not be used any more.
    guard = engine.world().find("Guard")->getComponent<NavMeshAgent>();
    // Exactly one frame. The first guard ended 8 m away at the goal, so a position carried over
    // from it would show.
    run(frameSeconds);
    EXPECT_LT(glm::distance(guard->gameObject().position(), glm::vec3(-4.0f, 0.0f, 0.0f)), 0.05f)
        << "the new scene's guard stands where the scene put it, on the new mesh";
}

// Shows its level when it starts, as the mission controller shows the chosen level.
class ShowOnStart : public Component {
public:
    Ref<GameObject> level;
    void start() override {
        if (level) level->setActive(true);
    }
};

TEST_F(SceneLevelTest, GeometryShownWhenTheSceneStartsIsBakedInItsFirstFrame) {
    engine.scenes().registerScene("Hidden", 1, [] {
        SceneRoots build;
        auto level = std::make_unique<GameObject>("Level");
        // Switched off before the scene is handed over, so the floor below it is not there to bake
        // during loading.
        level->setActive(false);
        auto floor = std::make_unique<GameObject>("Floor");
        floor->setLocalPosition({0.0f, -0.25f, 0.0f});
        floor->addComponent<BoxCollider>().size = {20.0f, 0.5f, 20.0f};
        level->addChild(std::move(floor));
        auto mission = std::make_unique<GameObject>("Mission");
        // Take the pointer before the level is moved into the list: afterwards the unique_ptr is
        // null and start() would show nothing. The object itself does not move.
        mission->addComponent<ShowOnStart>().level = level.get();
        build.push_back(std::move(level));
        build.push_back(std::move(mission));
        return build;
    });
    ASSERT_TRUE(engine.scenes().loadSceneNow("Hidden"));
    // start() has not run yet at this point; the frame below runs it, and the mesh must follow
    // within that same frame.
    EXPECT_FALSE(navigation.hasMesh()) << "nothing is shown while the scene wakes";
    run(frameSeconds);
    EXPECT_TRUE(navigation.hasMesh());
}

}  // namespace
}  // namespace aegis::testing
