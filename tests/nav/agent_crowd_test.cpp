// Agents together: keeping apart, leaving the crowd when hidden or destroyed, many of them, a
// new bake under their feet and a service that goes away.
#include <algorithm>

#include "tests/nav/nav_fixture.h"

namespace aegis::testing {
namespace {

using AgentCrowdTest = NavTest;

// Walks several agents over a baked floor and checks how they affect each other, and what becomes
// of their walk when an object is hidden, the mesh is baked again or the service is removed. Each
// test bakes first, then spawns agents, sets destinations and lets time pass with run or runUntil.
// A false hasPath is the sign of arrival, but a hidden agent or one without its service reports
// the same. Gaps between two agents are measured on the ground plane, so height does not count.
float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

TEST_F(AgentCrowdTest, TwoAgentsKeepApart) {
    navigation.bake(floorSoup(10.0f));
    struct Case {
        const char* name;
        glm::vec3 startA, goalA, startB, goalB;
    } cases[] = {
        {"crossing head on", {-6, 0, 0}, {6, 0, 0}, {6, 0, 0}, {-6, 0, 0}},
        {"crossing at right angles", {-6, 0, 0}, {6, 0, 0}, {0, 0, -6}, {0, 0, 6}},
        {"sent to the same point", {-6, 0, -2}, {3, 0, 0}, {-6, 0, 2}, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& a = spawnAgent(c.startA);
        NavMeshAgent& b = spawnAgent(c.startB);
        a.setDestination(c.goalA);
        b.setDestination(c.goalB);
        // Starts above any distance possible on this floor, so the first sample replaces it.
        float closest = 100.0f;
        runUntil(
            [&] {
                // The condition doubles as a probe: the smallest gap is recorded each time
                // runUntil asks whether both have arrived.
                closest = std::min(closest, horizontalDistance(a.gameObject().position(), b.gameObject().position()));
                return !a.hasPath() && !b.hasPath();
            },
            12.0f);
        run(1.0f);
        // Two radii of 0.4 m: the crowd lets them brush, never overlap much.
        EXPECT_GT(closest, 0.6f);
        EXPECT_GT(horizontalDistance(a.gameObject().position(), b.gameObject().position()), 0.7f);
        // Two agents cannot stand on one point, so with a shared goal only the gap between them is
        // checked.
        if (c.goalA != c.goalB) {
            EXPECT_LT(horizontalDistance(a.gameObject().position(), c.goalA), 0.3f);
            EXPECT_LT(horizontalDistance(b.gameObject().position(), c.goalB), 0.3f);
        }
        engine.world().destroy(a.gameObject());
        engine.world().destroy(b.gameObject());
        // Lets the destroyed pair leave before the next pair is spawned on the same mesh.
        run(0.1f);
    }
}

TEST_F(AgentCrowdTest, AHiddenAgentStaysAndWalksOnWhenShown) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({-8.0f, 0.0f, 0.0f});
    // Stands on the straight line from (-8,0,0) to the goal, so the agent would have to go around
    // it.
    NavMeshAgent& blocker = spawnAgent({0.0f, 0.0f, 0.0f});
    const glm::vec3 goal(8.0f, 0.0f, 0.0f);
    agent.setDestination(goal);
    run(0.5f);
    agent.gameObject().setActive(false);
    // Hiding takes away the path and the speed but not the destination: the path is back below
    // without another setDestination.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    const glm::vec3 hiddenAt = agent.gameObject().position();
    run(1.0f);
    EXPECT_EQ(agent.gameObject().position(), hiddenAt);

    // Destroyed, an agent leaves the crowd: nobody steers around where it stood.
    engine.world().destroy(blocker.gameObject());
    agent.gameObject().setActive(true);
    EXPECT_TRUE(agent.hasPath());
    float closest = 100.0f;
    ASSERT_TRUE(runUntil(
        [&] {
            closest = std::min(closest, horizontalDistance(agent.gameObject().position(), glm::vec3(0.0f)));
            return !agent.hasPath();
        },
        10.0f));
    // With two radii of 0.4 m, a blocker still there would keep the centres about 0.8 apart.
    EXPECT_LT(closest, 0.2f) << "it walks straight through where the blocker stood";
    EXPECT_LT(glm::distance(agent.gameObject().position(), goal), 0.1f);
}

TEST_F(AgentCrowdTest, AgentsKeepWalkingWhenTheMeshIsBakedAgainAndTheCrowdGrows) {
    navigation.bake(floorSoup(20.0f));
    std::vector<NavMeshAgent*> squad;
    for (int i = 0; i < 150; ++i) {  // more than the crowd first makes room for
        // Ten rows of fifteen, 2 apart in x and 1.2 in z. Agent 17 is in column 2 of row 1, at x
        // -11 and z -13.8.
        const float x = -15.0f + static_cast<float>(i % 15) * 2.0f;
        const float z = -15.0f + static_cast<float>(i / 15) * 1.2f;
        squad.push_back(&spawnAgent({x, 0.0f, z}));
        // All walk 12 along z, so the goals keep the spacing of the starts and no two agents share
        // one.
        squad.back()->setDestination({x, 0.0f, z + 12.0f});
    }
    run(0.5f);
    navigation.bake(floorSoup(20.0f));  // the same level again, as a reloaded scene does
    run(0.5f);
    // No destination is set after the second bake, so this speed shows that the walks were carried
    // over to the new mesh.
    for (NavMeshAgent* agent : squad) EXPECT_GT(glm::length(agent->velocity()), 1.0f);
    ASSERT_TRUE(runUntil([&] { return std::none_of(squad.begin(), squad.end(), [](auto* a) { return a->hasPath(); }); },
                         30.0f));
    int near = 0;
    for (NavMeshAgent* agent : squad)
        near += glm::distance(agent->gameObject().position(), agent->destination()) < 0.5f;
    EXPECT_GE(near, 140) << "a few may be jostled aside by their neighbours";
}

TEST_F(AgentCrowdTest, AgentsOutliveTheServiceTheyWalkedWith) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({-8.0f, 0.0f, 0.0f});
    agent.setDestination({8.0f, 0.0f, 0.0f});
    run(0.5f);
    // Removed in the middle of a walk: from here the agent must answer without a service, with no
    // path and no distance left.
    engine.remove<NavigationService>();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    const glm::vec3 left = agent.gameObject().position();
    run(0.5f);
    EXPECT_EQ(agent.gameObject().position(), left);
    agent.gameObject().setActive(false);  // leaving a crowd that is gone
    engine.world().destroy(agent.gameObject());
    // A frame after both the service and the agent's object were given up, so late cleanup runs
    // too.
    run(frameSeconds);
}

}  // namespace
}  // namespace aegis::testing
