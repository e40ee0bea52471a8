// Where agents stand: put on the mesh when they arrive on it or are moved, and frozen with the
// game clock.
#include "tests/nav/nav_fixture.h"

namespace aegis::testing {
namespace {

using AgentPlacementTest = NavTest;

// Checks where an agent stands after it is spawned, teleported or warped, and that a game clock at
// scale zero holds it exactly where it is. Each test bakes a floor, spawns agents at chosen
// points, lets frames pass and compares positions. Exact equality is used while time stands still,
// and a small distance once the mesh decides the height and the edge.
TEST_F(AgentPlacementTest, NothingMovesAtTimeScaleZero) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& walker = spawnAgent({-8.0f, 0.0f, 0.0f});
    const glm::vec3 goal(0.0f, 0.0f, 8.0f);
    walker.setDestination(goal);
    run(0.5f);
    engine.clock().setTimeScale(0.0f);
    const glm::vec3 position = walker.gameObject().position();
    const glm::quat rotation = walker.gameObject().rotation();
    const float left = walker.remainingDistance();
    // A newcomer in the air, overlapping the walker: neither is put down nor pushed apart.
    const glm::vec3 spawned = position + glm::vec3(0.1f, 2.0f, 0.0f);
    NavMeshAgent& newcomer = spawnAgent(spawned);
    run(2.0f);
    EXPECT_EQ(walker.gameObject().position(), position);
    EXPECT_EQ(walker.gameObject().rotation(), rotation);
    EXPECT_EQ(walker.remainingDistance(), left);
    EXPECT_EQ(newcomer.gameObject().position(), spawned);

    engine.clock().setTimeScale(1.0f);
    ASSERT_TRUE(arrives(walker, 10.0f));
    EXPECT_LT(glm::distance(walker.gameObject().position(), goal), 0.1f);
    EXPECT_NEAR(newcomer.gameObject().position().y, 0.0f, 0.05f);
}

TEST_F(AgentPlacementTest, AnAgentOffTheMeshSnapsToIt) {
    navigation.bake(floorWithWall(10.0f, 6.0f));
    struct Case {
        const char* name;
        glm::vec3 start, expected;
    } cases[] = {
        {"beside the floor", {14.0f, 0.0f, 2.0f}, {9.4f, 0.0f, 2.0f}},  // its radius and the brink voxel in
        {"above the floor", {-3.0f, 4.0f, 1.0f}, {-3.0f, 0.0f, 1.0f}},
        {"inside the wall", {0.2f, 0.0f, 1.0f}, {0.9f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& agent = spawnAgent(c.start);
        // One frame is enough to bring a new agent from its start onto the mesh.
        run(frameSeconds);
        EXPECT_LT(glm::distance(agent.gameObject().position(), c.expected), 0.2f);
        engine.world().destroy(agent.gameObject());
        // The agent is gone before the next case, so it cannot push the next one away from the
        // expected point.
        run(frameSeconds);
    }
}

TEST_F(AgentPlacementTest, MovingTheObjectOrWarpingPlacesTheAgentThere) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({-8.0f, 0.0f, -8.0f});
    const glm::vec3 goal(8.0f, 0.0f, -8.0f);
    agent.setDestination(goal);
    run(0.5f);
    agent.gameObject().setPosition({5.0f, 0.0f, 5.0f});  // a script teleports it
    // A position set on the object reaches the agent only with the next frame, while the warp
    // below is checked with no frame in between.
    run(frameSeconds);
    EXPECT_LT(glm::distance(agent.gameObject().position(), glm::vec3(5.0f, 0.0f, 5.0f)), 0.1f);
    EXPECT_TRUE(agent.warp({-2.0f, 3.0f, 12.0f}));
    // The target is 3 up and beyond the edge at z 12. The agent lands on the nearest walkable
    // point, at height 0 and z 9.4.
    EXPECT_LT(glm::distance(agent.gameObject().position(), glm::vec3(-2.0f, 0.0f, 9.4f)), 0.1f);
    // Neither the teleport nor the warp drops the destination, since it is not set again.
    ASSERT_TRUE(arrives(agent, 10.0f)) << "it walks on to its destination";
    EXPECT_LT(glm::distance(agent.gameObject().position(), goal), 0.1f);
}

}  // namespace
}  // namespace aegis::testing
