// Agents walking the mesh: arriving, keeping their destination, stopping, avoiding each other,
// freezing with the game clock and leaving the mesh when hidden.
#include <algorithm>

#include "engine/core/math.h"
#include "tests/nav/nav_fixture.h"

namespace aegis::testing {
namespace {

using AgentTest = NavTest;

// Takes single agents through whole walks, around a wall, to a stopping distance, toward
// unreachable points and through stop and resume, and then checks crowds, placement, hiding and
// the loss of the service. Every test bakes a mesh before it spawns, and drives time with run or
// with runUntil, whose condition often also takes samples on the way. A walk is over when hasPath
// turns false; where the agent may still be braking, some tests run on before they measure its
// position.
float horizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST_F(AgentTest, WalksAroundTheWallUntilNothingRemains) {
    navigation.bake(floorWithWall(10.0f, 6.0f));
    NavMeshAgent& agent = spawnAgent({-4.0f, 0.0f, 0.0f});
    const glm::vec3 goal(4.0f, 0.0f, 0.0f);
    ASSERT_TRUE(agent.setDestination(goal));
    EXPECT_TRUE(agent.hasPath());
    // Before the first step the distance is already the way round the wall.
    const float start = agent.remainingDistance();
    // The distance left must agree with the path that the service works out for the same two
    // points, before any time has passed.
    EXPECT_NEAR(start, navigation.calculatePath({-4, 0, 0}, goal).length(), 0.05f);
    // Straight through would be 8. Going by the wall's end at z 6 takes at least twice the root of
    // 4² + 6², about 14.4.
    EXPECT_GT(start, 14.0f);

    float previous = start;
    bool facedTheWay = false;
    const bool arrived = runUntil(
        [&] {
            const float left = agent.remainingDistance();
            // Compared with the sample before, with 0.05 of slack for small corrections of the
            // path.
            EXPECT_LE(left, previous + 0.05f) << "the distance left only shrinks";
            previous = left;
            const glm::vec3 v = agent.velocity();
            // Judged only above a speed of 2, because a resting agent has no heading and
            // normalizing a zero vector gives NaN. A dot product of 0.95 is within about 18
            // degrees, and one such moment is enough.
            if (glm::length(v) > 2.0f) facedTheWay |= glm::dot(agent.gameObject().forward(), glm::normalize(v)) > 0.95f;
            const glm::vec3 at = agent.gameObject().position();
            // Tested at every sample, so cutting through the wall fails even when the agent
            // arrives properly.
            EXPECT_FALSE(std::abs(at.x) < 0.8f && std::abs(at.z) < 6.3f) << "inside the wall at z = " << at.z;
            return !agent.hasPath();
        },
        15.0f);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_LT(glm::distance(agent.gameObject().position(), goal), 0.1f);
    EXPECT_TRUE(facedTheWay) << "the agent turns to face the way it walks";
}

TEST_F(AgentTest, StopsAtTheStoppingDistance) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({-6.0f, 0.0f, 0.0f});
    agent.setStoppingDistance(3.0f);
    agent.setDestination({6.0f, 0.0f, 0.0f});
    // The path ends once the agent is within the stopping distance of 3, not at the destination
    // itself.
    ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 10.0f));
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    run(1.0f);  // braking
    const float away = glm::distance(agent.gameObject().position(), glm::vec3(6.0f, 0.0f, 0.0f));
    EXPECT_GT(away, 1.5f);
    // Braking may carry the agent closer than 3, but not nearer than 1.5. The upper bound shows
    // that it did not stop short.
    EXPECT_LE(away, 3.05f);
}

TEST_F(AgentTest, KeepsAnOffMeshDestinationAndEndsAtTheNearestReachablePoint) {
    TriangleSoup level = floorSoup(10.0f);
    // Centre and half sizes: the block reaches from -2 to 2 in x and z and from 0 to 3 in height,
    // so the second destination lies on its top.
    addBox(level, glm::vec3(0.0f, 1.5f, 0.0f), glm::vec3(2.0f, 1.5f, 2.0f));  // a block with no way up
    navigation.bake(level);
    struct Case {
        const char* name;
        glm::vec3 destination;
        // Each case checks its own end point, since one ends at the floor's edge and the other at
        // any side of the block.
        std::function<void(const glm::vec3&)> expectEnd;
    } cases[] = {
        // The floor's walkable edge: the agent's radius and the voxel on the brink in from its side.
        {"beyond the edge of the floor", {15.3f, -0.7f, 4.1f},
         [](const glm::vec3& end) { EXPECT_LT(glm::distance(end, glm::vec3(9.4f, 0.0f, 4.1f)), 0.25f); }},
        {"on top of the block", {0.3f, 3.0f, 0.2f},
         [](const glm::vec3& end) {
             // At the foot of the block, as close as the floor comes (its radius off the block's side).
             EXPECT_NEAR(end.y, 0.0f, 0.1f);
             // The larger of the two coordinates tells how far out of the square block the agent
             // stands, whichever side it chose: 2 for the block plus 0.4 for the radius.
             EXPECT_NEAR(std::max(std::abs(end.x), std::abs(end.z)), 2.4f, 0.3f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& agent = spawnAgent({-6.0f, 0.0f, -6.0f});
        // A point off the mesh is accepted, and destination gives it back as it was set, not moved
        // to the floor.
        EXPECT_TRUE(agent.setDestination(c.destination));
        EXPECT_EQ(agent.destination(), c.destination);
        ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 15.0f));
        EXPECT_EQ(agent.destination(), c.destination);
        // Zero although the destination was not reached: the distance runs to the nearest
        // reachable point.
        EXPECT_EQ(agent.remainingDistance(), 0.0f);
        run(0.5f);
        c.expectEnd(agent.gameObject().position());
        engine.world().destroy(agent.gameObject());
        // Clears the agent away so that the next one, spawned at the same place, has the floor to
        // itself.
        run(0.1f);
    }
}

TEST_F(AgentTest, StopHaltsAndResumeWalksOn) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({-8.0f, 0.0f, 0.0f});
    const glm::vec3 goal(8.0f, 0.0f, 0.0f);
    agent.setDestination(goal);
    run(1.5f);
    agent.stop();
    EXPECT_TRUE(agent.isStopped());
    run(1.0f);  // braking
    // Taken after the braking second, so the way it coasts is not mistaken for movement while
    // stopped.
    const glm::vec3 halted = agent.gameObject().position();
    const float left = agent.remainingDistance();
    run(2.0f);
    EXPECT_LT(glm::distance(agent.gameObject().position(), halted), 0.01f);
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);
    EXPECT_TRUE(agent.hasPath()) << "a stopped agent keeps its path";
    EXPECT_NEAR(agent.remainingDistance(), left, 0.01f);
    // Shows that the agent was halted in mid-walk and had not simply arrived.
    EXPECT_GT(left, 4.0f);
    EXPECT_EQ(agent.destination(), goal);

    agent.resume();
    EXPECT_FALSE(agent.isStopped());
    // No destination is set again, so resume alone must take up the kept path.
    ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 10.0f));
    EXPECT_LT(glm::distance(agent.gameObject().position(), goal), 0.1f);
}

TEST_F(AgentTest, TwoAgentsKeepApart) {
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
        // Larger than any gap on this floor, so the first sample takes its place.
        float closest = 100.0f;
        runUntil(
            [&] {
                // Sampled while they walk, because the end positions alone would not show agents
                // passing through each other.
                closest = std::min(closest, horizontalDistance(a.gameObject().position(), b.gameObject().position()));
                return !a.hasPath() && !b.hasPath();
            },
            12.0f);
        // Gives both agents time to settle before the final gap and end points are measured.
        run(1.0f);
        // Two radii of 0.4 m: the crowd lets them brush, never overlap much.
        EXPECT_GT(closest, 0.6f);
        EXPECT_GT(horizontalDistance(a.gameObject().position(), b.gameObject().position()), 0.7f);
        // In the third case both are sent to (3,0,0), where only one can stand, so being close to
        // the goal is not asked of them.
        if (c.goalA != c.goalB) {
            EXPECT_LT(horizontalDistance(a.gameObject().position(), c.goalA), 0.3f);
            EXPECT_LT(horizontalDistance(b.gameObject().position(), c.goalB), 0.3f);
        }
        engine.world().destroy(a.gameObject());
        engine.world().destroy(b.gameObject());
        run(0.1f);
    }
}

TEST_F(AgentTest, NothingMovesAtTimeScaleZero) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& walker = spawnAgent({-8.0f, 0.0f, 0.0f});
    const glm::vec3 goal(0.0f, 0.0f, 8.0f);
    walker.setDestination(goal);
    run(0.5f);
    // Set while the walker is under way, so a step that ignored the time scale would show at once.
    engine.clock().setTimeScale(0.0f);
    const glm::vec3 position = walker.gameObject().position();
    const glm::quat rotation = walker.gameObject().rotation();
    const float left = walker.remainingDistance();
    // A newcomer in the air, overlapping the walker: neither is put down nor pushed apart.
    const glm::vec3 spawned = position + glm::vec3(0.1f, 2.0f, 0.0f);
    NavMeshAgent& newcomer = spawnAgent(spawned);
    run(2.0f);
    // Exact equality, here and below: even a tiny correction by the crowd would count as movement.
    EXPECT_EQ(walker.gameObject().position(), position);
    EXPECT_EQ(walker.gameObject().rotation(), rotation);
    EXPECT_EQ(walker.remainingDistance(), left);
    EXPECT_EQ(newcomer.gameObject().position(), spawned);

    engine.clock().setTimeScale(1.0f);
    // The walk goes on by itself once time runs again, with the destination set before the freeze.
    ASSERT_TRUE(runUntil([&] { return !walker.hasPath(); }, 10.0f));
    EXPECT_LT(glm::distance(walker.gameObject().position(), goal), 0.1f);
    // The newcomer, 2 up until now, is put down on the floor only when the clock moves.
    EXPECT_NEAR(newcomer.gameObject().position().y, 0.0f, 0.05f);
}

TEST_F(AgentTest, AnAgentOffTheMeshSnapsToIt) {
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
        // The snap must be done within a single frame.
        run(frameSeconds);
        // The 0.2 covers the coarseness of the baked mesh; the agent in the wall must come out on
        // the side nearer to it, at x 0.9.
        EXPECT_LT(glm::distance(agent.gameObject().position(), c.expected), 0.2f);
        engine.world().destroy(agent.gameObject());
        run(frameSeconds);
    }
}

TEST_F(AgentTest, MovingTheObjectOrWarpingPlacesTheAgentThere) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({-8.0f, 0.0f, -8.0f});
    const glm::vec3 goal(8.0f, 0.0f, -8.0f);
    agent.setDestination(goal);
    run(0.5f);
    agent.gameObject().setPosition({5.0f, 0.0f, 5.0f});  // a script teleports it
    // Moving the object is noticed in the next frame, so one has to pass before the check.
    run(frameSeconds);
    EXPECT_LT(glm::distance(agent.gameObject().position(), glm::vec3(5.0f, 0.0f, 5.0f)), 0.1f);
    EXPECT_TRUE(agent.warp({-2.0f, 3.0f, 12.0f}));
    // Read straight after warp with no frame between, so warp itself places the object: down from
    // 3 to the floor and in from z 12 to 9.4.
    EXPECT_LT(glm::distance(agent.gameObject().position(), glm::vec3(-2.0f, 0.0f, 9.4f)), 0.1f);
    ASSERT_TRUE(runUntil([&] { return !agent.hasPath(); }, 10.0f)) << "it walks on to its destination";
    EXPECT_LT(glm::distance(agent.gameObject().position(), goal), 0.1f);
}

TEST_F(AgentTest, AHiddenAgentStaysAndWalksOnWhenShown) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({-8.0f, 0.0f, 0.0f});
    // In the middle of the straight way to the goal, so it matters whether the crowd still knows
    // it.
    NavMeshAgent& blocker = spawnAgent({0.0f, 0.0f, 0.0f});
    const glm::vec3 goal(8.0f, 0.0f, 0.0f);
    agent.setDestination(goal);
    run(0.5f);
    agent.gameObject().setActive(false);
    // A hidden agent reads as having no path, so a false hasPath does not by itself mean arrival.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    const glm::vec3 hiddenAt = agent.gameObject().position();
    run(1.0f);
    EXPECT_EQ(agent.gameObject().position(), hiddenAt);

    // Destroyed, an agent leaves the crowd: nobody steers around where it stood.
    engine.world().destroy(blocker.gameObject());
    agent.gameObject().setActive(true);
    // The destination outlived the hiding: showing the object is enough to get a path again.
    EXPECT_TRUE(agent.hasPath());
    float closest = 100.0f;
    ASSERT_TRUE(runUntil(
        [&] {
            closest = std::min(closest, horizontalDistance(agent.gameObject().position(), glm::vec3(0.0f)));
            return !agent.hasPath();
        },
        10.0f));
    // Were the blocker still in the crowd, two radii of 0.4 m would hold the agent about 0.8 from
    // this point.
    EXPECT_LT(closest, 0.2f) << "it walks straight through where the blocker stood";
    EXPECT_LT(glm::distance(agent.gameObject().position(), goal), 0.1f);
}

TEST_F(AgentTest, AgentsKeepWalkingWhenTheMeshIsBakedAgainAndTheCrowdGrows) {
    navigation.bake(floorSoup(20.0f));
    std::vector<NavMeshAgent*> squad;
    for (int i = 0; i < 150; ++i) {  // more than the crowd first makes room for
        // The remainder picks one of fifteen columns 2 apart, the quotient one of ten rows 1.2
        // apart. Agent 149 stands at x 13 and z -4.2.
        const float x = -15.0f + static_cast<float>(i % 15) * 2.0f;
        const float z = -15.0f + static_cast<float>(i / 15) * 1.2f;
        squad.push_back(&spawnAgent({x, 0.0f, z}));
        // Everyone walks the same 12 along z, so the lanes stay parallel and each agent has a goal
        // of its own.
        squad.back()->setDestination({x, 0.0f, z + 12.0f});
    }
    run(0.5f);
    navigation.bake(floorSoup(20.0f));  // the same level again, as a reloaded scene does
    run(0.5f);
    // Half a second after the new bake, with no destination set again, every agent must still be
    // moving.
    for (NavMeshAgent* agent : squad) EXPECT_GT(glm::length(agent->velocity()), 1.0f);
    ASSERT_TRUE(runUntil([&] { return std::none_of(squad.begin(), squad.end(), [](auto* a) { return a->hasPath(); }); },
                         30.0f));
    int near = 0;
    // The comparison adds 1 for an agent within 0.5 of its destination and 0 otherwise.
    for (NavMeshAgent* agent : squad) near += glm::distance(agent->gameObject().position(), agent->destination()) < 0.5f;
    EXPECT_GE(near, 140) << "a few may be jostled aside by their neighbours";
}

TEST_F(AgentTest, AgentsOutliveTheServiceTheyWalkedWith) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({-8.0f, 0.0f, 0.0f});
    agent.setDestination({8.0f, 0.0f, 0.0f});
    run(0.5f);
    // The agent is in mid-walk and holds on to nothing it can walk with after this, so it reports
    // no path and stays in place.
    engine.remove<NavigationService>();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    const glm::vec3 left = agent.gameObject().position();
    run(0.5f);
    EXPECT_EQ(agent.gameObject().position(), left);
    agent.gameObject().setActive(false);  // leaving a crowd that is gone
    engine.world().destroy(agent.gameObject());
    // One more frame after the object is destroyed, with the service already gone.
    run(frameSeconds);
}

}  // namespace
}  // namespace aegis::testing
