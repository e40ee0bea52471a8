// Agents walking to a destination: arriving, keeping the point they were given, stopping and
// going on.
#include <algorithm>
#include <limits>
#include <functional>

#include "engine/core/math.h"
#include "tests/nav/nav_fixture.h"

namespace aegis::testing {
namespace {

using AgentWalkTest = NavTest;

// The predicate given to runUntil is the body of this test: on each call it checks the distance
// left, the facing and the position, and it ends the walk by returning true once the agent no
// longer has a path.
TEST_F(AgentWalkTest, WalksAroundTheWallUntilNothingRemains) {
    navigation.bake(floorWithWall(10.0f, 6.0f));
    NavMeshAgent& agent = spawnAgent({-4.0f, 0.0f, 0.0f});
    const glm::vec3 goal(4.0f, 0.0f, 0.0f);
    ASSERT_TRUE(agent.setDestination(goal));
    EXPECT_TRUE(agent.hasPath());
    // Before the first step the distance is already the way round the wall.
    const float start = agent.remainingDistance();
    EXPECT_NEAR(start, navigation.calculatePath({-4, 0, 0}, goal).length(), 0.05f);
    // The straight line is only 8 m. Each half of the detour, from x = 4 to the corner the agent
    // can reach at about (0.9, 6.4), is hypot(3.1, 6.4), about 7.1 m, so a way round is longer
    // than 14 m.
    EXPECT_GT(start, 14.0f);

    float previous = start;
    bool facedTheWay = false;
    const bool arrived = runUntil(
        [&] {
            const float left = agent.remainingDistance();
            // The comparison is with the previous check, and previous starts as the distance
            // before the first step, so a jump upward on that step is caught too.
            EXPECT_LE(left, previous + 0.05f) << "the distance left only shrinks";
            previous = left;
            const glm::vec3 v = agent.velocity();
            // Below 2 m/s the direction is skipped, because normalizing a velocity near zero gives
            // noise or a division by zero. A dot product above 0.95 means within about 18 degrees,
            // and one such frame is enough.
            if (glm::length(v) > 2.0f) facedTheWay |= glm::dot(agent.gameObject().forward(), glm::normalize(v)) > 0.95f;
            const glm::vec3 at = agent.gameObject().position();
            // With the 0.4 m radius, the agent's centre should stay about 0.9 m from the wall's
            // middle and beyond |z| = 6.4. The forbidden box is 0.1 m smaller each way, to allow
            // for small errors.
            EXPECT_FALSE(std::abs(at.x) < 0.8f && std::abs(at.z) < 6.3f) << "inside the wall at z = " << at.z;
            return !agent.hasPath();
        },
        15.0f);
    ASSERT_TRUE(arrived);
    // This is compared exactly: once the path is gone the distance reads zero, not the few
    // centimetres that may really remain.
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_LT(glm::distance(agent.gameObject().position(), goal), 0.1f);
    EXPECT_TRUE(facedTheWay) << "the agent turns to face the way it walks";
}

// The goal is 12 m away and the agent may stop 3 m short, so arriving and standing on the goal are
// different things here.
TEST_F(AgentWalkTest, StopsAtTheStoppingDistance) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({-6.0f, 0.0f, 0.0f});
    agent.setStoppingDistance(3.0f);
    agent.setDestination({6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(arrives(agent, 10.0f));
    // The distance left reads zero on arrival even though the goal itself is still metres away.
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    run(1.0f);  // braking
    const float away = glm::distance(agent.gameObject().position(), glm::vec3(6.0f, 0.0f, 0.0f));
    // Braking can carry the agent past the point where it counted as arrived, so it may end nearer
    // than 3 m, but hardly farther.
    EXPECT_GT(away, 1.5f);
    EXPECT_LE(away, 3.05f);
}

TEST_F(AgentWalkTest, KeepsAnOffMeshDestinationAndEndsAtTheNearestReachablePoint) {
    TriangleSoup level = floorSoup(10.0f);
    // The block is centred at y = 1.5 with half-extents of 2, 1.5 and 2, so its top is at y = 3
    // and its sides are at 2 m from the centre.
    addBox(level, glm::vec3(0.0f, 1.5f, 0.0f), glm::vec3(2.0f, 1.5f, 2.0f));  // a block with no way up
    navigation.bake(level);
    struct Case {
        const char* name;
        glm::vec3 destination;
        std::function<void(const glm::vec3&)> expectEnd;
    } cases[] = {
        // The floor's walkable edge: the agent's radius and the voxel on the brink in from its side.
        {"beyond the edge of the floor",
         {15.3f, -0.7f, 4.1f},
         [](const glm::vec3& end) { EXPECT_LT(glm::distance(end, glm::vec3(9.4f, 0.0f, 4.1f)), 0.25f); }},
        {"on top of the block",
         {0.3f, 3.0f, 0.2f},
         [](const glm::vec3& end) {
             // At the foot of the block, as close as the floor comes (its radius off the block's side).
             EXPECT_NEAR(end.y, 0.0f, 0.1f);
             // The larger of |x| and |z| measures how far out the agent stands whichever side it
             // stopped at: 2 m of block plus the 0.4 m radius is 2.4.
             EXPECT_NEAR(std::max(std::abs(end.x), std::abs(end.z)), 2.4f, 0.3f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& agent = spawnAgent({-6.0f, 0.0f, -6.0f});
        EXPECT_TRUE(agent.setDestination(c.destination));
        // Exact equality matters: the agent must report the point it was given, not the nearest
        // point on the mesh. The same is checked again after arrival.
        EXPECT_EQ(agent.destination(), c.destination);
        ASSERT_TRUE(arrives(agent, 15.0f));
        EXPECT_EQ(agent.destination(), c.destination);
        EXPECT_EQ(agent.remainingDistance(), 0.0f);
        run(0.5f);
        c.expectEnd(agent.gameObject().position());
        // The next case spawns at the same corner, and an agent left near the route could push the
        // new one aside.
        engine.world().destroy(agent.gameObject());
        run(0.1f);
    }
}

TEST_F(AgentWalkTest, StopHaltsAndResumeWalksOn) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({-8.0f, 0.0f, 0.0f});
    const glm::vec3 goal(8.0f, 0.0f, 0.0f);
    agent.setDestination(goal);
    run(1.5f);
    agent.stop();
    EXPECT_TRUE(agent.isStopped());
    run(1.0f);  // braking
    const glm::vec3 halted = agent.gameObject().position();
    // Position and distance are read only after the braking second, so the checks below compare
    // two moments at rest.
    const float left = agent.remainingDistance();
    run(2.0f);
    EXPECT_LT(glm::distance(agent.gameObject().position(), halted), 0.01f);
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);
    EXPECT_TRUE(agent.hasPath()) << "a stopped agent keeps its path";
    EXPECT_NEAR(agent.remainingDistance(), left, 0.01f);
    // This shows that the agent was halted on its way. Had it already arrived, the checks for
    // standing still would pass without testing stop().
    EXPECT_GT(left, 4.0f);
    EXPECT_EQ(agent.destination(), goal);

    agent.resume();
    EXPECT_FALSE(agent.isStopped());
    // No new destination is set, so arriving proves that resume() goes on with the one that was
    // kept.
    ASSERT_TRUE(arrives(agent, 10.0f));
    EXPECT_LT(glm::distance(agent.gameObject().position(), goal), 0.1f);
}

// A stopped agent is asked the way left every frame (an enemy standing to shoot); it is always
// the way from where the agent now stands to where it now goes, on the mesh it now stands on.
TEST_F(AgentWalkTest, AStoppedAgentsWayLeftFollowsWhereItStandsAndWhereItGoes) {
    navigation.bake(floorWithWall(10.0f, 6.0f));
    NavMeshAgent& agent = spawnAgent({-4.0f, 0.0f, 0.0f});
    agent.setDestination({4.0f, 0.0f, 0.0f});
    run(0.5f);
    agent.stop();
    run(1.0f);  // braking
    // The lambda captures by reference and asks the navigation anew on each call, so it follows
    // changes to the agent's position, its destination and the mesh.
    const auto wayFromHere = [&] {
        return navigation.calculatePath(agent.gameObject().position(), agent.destination()).length();
    };
    float before = agent.remainingDistance();
    // Compared without tolerance: the agent's answer must match a fresh query between the same two
    // points to the last bit.
    EXPECT_EQ(before, wayFromHere());
    EXPECT_GT(before, 10.0f) << "round the wall";
    run(0.5f);
    EXPECT_EQ(agent.remainingDistance(), before);

    // The changes build on each other. The warp leaves the agent near z = 5, the new goal at z =
    // -4 stays for the later entries, and the push happens on the floor without the wall.
    // Reordering them changes what each one tests.
    struct Change {
        const char* name;
        bool movesIt;
        std::function<void()> apply;
    } changes[] = {
        {"moved while stopped", true,
         [&] {
             agent.warp({-4.0f, 0.0f, 5.0f});
         }},
        {"sent elsewhere while stopped", false,
         [&] {
             agent.setDestination({4.0f, 0.0f, -4.0f});
         }},
        {"the wall taken away", false, [&] { navigation.bake(floorSoup(10.0f)); }},
        // One arriving on top of it: the crowd pushes the two apart.
        {"pushed aside", true, [&] { spawnAgent(agent.gameObject().position() + glm::vec3(0.3f, 0.0f, 0.0f)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const glm::vec3 at = agent.gameObject().position();
        change.apply();
        run(0.2f);
        const float after = agent.remainingDistance();
        EXPECT_EQ(after, wayFromHere());
        // Without this, a change that had no effect would pass the equality above. Taking the wall
        // away, for example, shortens the way from (-4, 5) to (4, -4) to the straight 12 m or so.
        EXPECT_GT(std::abs(after - before), 0.05f) << "the change did change the way";
        EXPECT_TRUE(agent.isStopped());
        // Comparing the two booleans checks both directions: an agent that should be moved has
        // moved over 5 cm, and one that should stay has not.
        EXPECT_EQ(glm::distance(agent.gameObject().position(), at) > 0.05f, change.movesIt);
        before = after;
    }
}

TEST_F(AgentWalkTest, ADestinationThatIsNotANumberIsRefused) {
    navigation.bake(floorSoup(10.0f));
    NavMeshAgent& agent = spawnAgent({-8.0f, 0.0f, 0.0f});
    agent.setDestination({8.0f, 0.0f, 0.0f});
    // The agent first gets a path and some speed, so that the refusal has something to clear.
    run(0.5f);
    EXPECT_FALSE(agent.setDestination({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}));
    // Refusing the new destination also drops the path to the old one; the agent does not carry on
    // to x = 8.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    // The old goal would still be reachable over the open floor, so an invalid path shows that
    // destination() no longer returns it.
    EXPECT_EQ(navigation.calculatePath(agent.gameObject().position(), agent.destination()).status,
              NavPathStatus::Invalid);
    run(1.0f);
    EXPECT_LT(glm::length(agent.velocity()), 0.01f) << "it brakes where it was";
}

TEST_F(AgentWalkTest, TurnsAboutTheVerticalNoFasterThanItsAngularSpeed) {
    navigation.bake(floorSoup(10.0f));
    for (const float degreesPerSecond : {90.0f, 360.0f}) {
        SCOPED_TRACE(degreesPerSecond);
        NavMeshAgent& agent = spawnAgent({0.0f, 0.0f, -5.0f});
        agent.gameObject().setEulerAngles({10.0f, 0.0f, 5.0f});  // tipped: the walk levels it
        agent.setAngularSpeed(degreesPerSecond);
        // The agent starts out facing -z and the goal lies toward +z, so it has to turn through
        // the full 180 degrees.
        agent.setDestination({0.0f, 0.0f, 5.0f});  // straight behind it
        float elapsed = 0.0f;
        float lastTurn = 0.0f;
        runUntil(
            [&] {
                elapsed += frameSeconds;
                const glm::vec3 forward = agent.gameObject().forward();
                // Height is removed from the forward vector so that only the heading is measured,
                // from the starting direction. At 90 degrees per second, 0.5 s allows 45 degrees
                // plus 1 of slack.
                const float turned = math::angle(glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(forward.x, 0.0f, forward.z));
                EXPECT_LE(turned, degreesPerSecond * elapsed + 1.0f);
                // The agent starts tipped, so it gets a tenth of a second to level out before its
                // forward vector must be horizontal.
                if (elapsed > 0.1f) {
                    EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "yaw only";
                }
                lastTurn = turned;
                return !agent.hasPath();
            },
            10.0f);
        EXPECT_GT(lastTurn, 175.0f) << "it ends facing the way it went";
        engine.world().destroy(agent.gameObject());
        run(frameSeconds);
    }
}

}  // namespace
}  // namespace aegis::testing
