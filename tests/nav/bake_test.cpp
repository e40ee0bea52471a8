// Baking level geometry into a walkable mesh, and the questions gameplay asks of it.
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "tests/nav/nav_fixture.h"

namespace aegis::testing {
namespace {

using BakeTest = NavTest;

// Where a segment crosses the plane x = 0, or nothing when it stays on one side.
std::optional<glm::vec3> crossingOfXZero(const glm::vec3& a, const glm::vec3& b) {
    // Zero counts as the positive side. Two points that pass this test therefore have different x
    // values, and the division below cannot be by zero.
    if ((a.x < 0.0f) == (b.x < 0.0f)) return std::nullopt;
    // The fraction is how far along the segment x reaches zero: from x = -1 to x = 3 it is -1 / -4
    // = 0.25, a quarter of the way from a to b.
    return a + (b - a) * (a.x / (a.x - b.x));
}

TEST_F(BakeTest, PathAcrossAFloorGoesAroundTheWall) {
    const auto& report = navigation.bake(floorWithWall(10.0f, 6.0f));
    ASSERT_EQ(report.source, NavBakeReport::Source::Baked);
    EXPECT_GT(report.polygonCount, 0);

    const glm::vec3 from(-4.0f, 0.0f, 0.0f), to(4.0f, 0.0f, 0.0f);
    const NavPath path = navigation.calculatePath(from, to);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Two corners would be a straight line from start to goal, which here runs through the wall,
    // so a real detour needs at least one more.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.front(), from), 0.0f, 0.1f);
    EXPECT_NEAR(glm::distance(path.corners.back(), to), 0.0f, 0.1f);
    // The wall spans |z| < 6 and the walker keeps its radius (0.4 m) from it.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        if (const auto crossing = crossingOfXZero(path.corners[i - 1], path.corners[i])) {
            // The walker's centre should pass at 6 + 0.4 = 6.4 m; the limit leaves 0.1 m for the
            // coarseness of the mesh.
            EXPECT_GE(std::abs(crossing->z), 6.3f) << "crosses the wall at z = " << crossing->z;
        }
    // Round the end of the wall and back: at least twice the way from a point to the wall's corner.
    EXPECT_GT(path.length(), 2.0f * std::hypot(4.0f - 0.9f, 6.4f));
}

// The ray runs along the walkable mesh, not against the wall itself, so it stops where the agent's
// centre would have to: 0.9 m before the wall's middle.
TEST_F(BakeTest, RaycastStopsAtTheWallAndRunsFreeOverOpenFloor) {
    navigation.bake(floorWithWall(10.0f, 6.0f));
    struct Case {
        const char* name;
        glm::vec3 from, to;
        bool hit;
        float distance;
    } cases[] = {
        {"into the wall", {-4, 0, 0}, {4, 0, 0}, true, 4.0f - 0.9f},
        {"past the wall's end", {-4, 0, 8}, {4, 0, 8}, false, 8.0f},
        {"along the wall", {-3, 0, -5}, {-3, 0, 5}, false, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavRaycastHit hit = navigation.raycast(c.from, c.to);
        EXPECT_EQ(hit.hit, c.hit);
        // A ray that hits nothing reports the whole length of its segment, for example 8 m from x
        // = -4 to x = 4, so the distance is checked in both outcomes.
        EXPECT_NEAR(hit.distance, c.distance, 0.25f);
        if (c.hit) {
            EXPECT_LT(hit.normal.x, -0.9f) << "the wall's face looks back toward the start";
        }
    }
}

// Reach is measured to the nearest walkable point. From x = 14 the mesh ends at about 9.4, which
// is 4.6 m away, so a reach of 5 finds it and a reach of 3 does not.
TEST_F(BakeTest, SamplePositionFindsTheFloorWithinReachOnly) {
    navigation.bake(floorWithWall(10.0f, 6.0f));
    struct Case {
        const char* name;
        glm::vec3 point;
        float maxDistance;
        std::optional<glm::vec3> expected;
    } cases[] = {
        {"above the floor", {3, 1, 2}, 2.0f, glm::vec3(3, 0, 2)},
        {"inside the wall", {0, 0.5f, 0}, 2.0f, glm::vec3(0.9f, 0, 0)},
        {"beyond the edge", {14, 0, 0}, 5.0f, glm::vec3(9.4f, 0, 0)},
        {"beyond the edge, out of reach", {14, 0, 0}, 3.0f, std::nullopt},
        {"high above, out of reach", {0, 20, 8}, 5.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = navigation.samplePosition(c.point, c.maxDistance);
        // This has to be an ASSERT: the block below reads c.expected whenever something was found,
        // and that is valid only if both agree.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            // Inside the wall both faces are equally near.
            const glm::vec3 expected =
                c.expected->x > 0.0f && found->x < 0.0f ? glm::vec3(-c.expected->x, 0, 0) : *c.expected;
            EXPECT_LT(glm::distance(*found, expected), 0.25f) << found->x << " " << found->y << " " << found->z;
        }
    }
}

// Each case starts from a good mesh with an agent already on it, then bakes bad geometry. The
// failure must leave no mesh, give its reason in one log line and keep the agent where it stands.
TEST_F(BakeTest, UnusableGeometrySaysWhyOnceAndAgentsStayPut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TriangleSoup wallOnly;
    // The slab is only 0.1 m thick, so its top is far narrower than an agent with a radius of 0.4
    // m.
    addBox(wallOnly, glm::vec3(0, 0, 0), glm::vec3(0.05f, 3.0f, 3.0f));  // nothing to stand on
    TriangleSoup floor = floorSoup(10.0f);
    // The reason is a fragment looked for in the report's error, so the rest of the wording can
    // change without breaking the test.
    struct Case {
        const char* name;
        TriangleSoup soup;
        const char* reason;
    } cases[] = {
        {"empty", TriangleSoup{}, "no static geometry"},
        {"half a triangle", TriangleSoup{floor.vertices, {0, 1}}, "not a whole number of triangles"},
        {"index out of range", TriangleSoup{floor.vertices, {0, 1, 99}}, "index 99"},
        {"negative index", TriangleSoup{floor.vertices, {0, -1, 2}}, "index -1"},
        {"vertex not a number", TriangleSoup{{{0, 0, 0}, {1, nan, 0}, {0, 0, 1}}, {0, 1, 2}}, "not a finite number"},
        {"nothing walkable", wallOnly, "no walkable surface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        navigation.bake(floorSoup(10.0f));  // a mesh from before, which a failed bake must not leave behind
        NavMeshAgent& agent = spawnAgent({1.0f, 0.0f, 1.0f});
        run(0.1f);
        // Clearing here drops whatever the good bake logged, so the count below covers the failed
        // one alone.
        Log::clear();

        const NavBakeReport& report = navigation.bake(c.soup);
        EXPECT_EQ(report.source, NavBakeReport::Source::Failed);
        EXPECT_NE(report.error.find(c.reason), std::string::npos) << report.error;
        // An ASSERT, because the next check reads the first line and would go out of bounds on an
        // empty log.
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_NE(Log::lines()[0].find("Navigation mesh not baked"), std::string::npos) << Log::lines()[0];
        EXPECT_FALSE(navigation.hasMesh());
        EXPECT_TRUE(navigation.meshData().empty());
        EXPECT_EQ(navigation.calculatePath({0, 0, 0}, {5, 0, 5}).status, NavPathStatus::Invalid);

        EXPECT_FALSE(agent.setDestination({5.0f, 0.0f, 5.0f}));
        run(1.0f);
        // Exact equality: neither losing the mesh nor the refused destination may nudge the agent,
        // even slightly.
        EXPECT_EQ(agent.gameObject().position(), glm::vec3(1.0f, 0.0f, 1.0f));
        EXPECT_FALSE(agent.hasPath());
        EXPECT_EQ(agent.remainingDistance(), 0.0f);
        engine.world().destroy(agent.gameObject());
        run(0.1f);
    }
}

}  // namespace
}  // namespace aegis::testing
