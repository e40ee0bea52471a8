/*
 * Builds box geometry as plain triangles and steps an engine at a fixed frame length, so tests
 * measure game time rather than wall time. The soups go straight to a bake, and agents spawned
 * afterwards are followed by the same stepping loop until a condition holds or the time is up.
 */
#include "tests/nav/nav_fixture.h"

#include <string>

#include <unistd.h>

#include "engine/core/log.h"

namespace aegis::testing {

void addBox(TriangleSoup& soup, const glm::vec3& center, const glm::vec3& halfExtents) {
    // Each face from its outward axis n and two axes u, v with u x v = n, so corners taken in the
    // order (-u-v), (+u-v), (+u+v), (-u+v) run counter-clockwise seen from outside.
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const glm::vec3 faces[6][3] = {{y, z, x}, {-y, x, z}, {x, y, z}, {-x, z, y}, {z, x, y}, {-z, y, x}};
    for (const auto& [n, u, v] : faces) {
        // The dot product picks the half extent along an axis, and abs drops the sign of the
        // negative axes: for n = -y and a half height of 0.25 it gives 0.25, so the face lies 0.25
        // below the centre.
        const glm::vec3 mid = center + n * glm::abs(glm::dot(n, halfExtents));
        const glm::vec3 du = u * glm::abs(glm::dot(u, halfExtents));
        const glm::vec3 dv = v * glm::abs(glm::dot(v, halfExtents));
        const int first = static_cast<int>(soup.vertices.size());
        for (const glm::vec3& corner : {mid - du - dv, mid + du - dv, mid + du + dv, mid - du + dv})
            soup.vertices.push_back(corner);
        // Indices count from the soup's start, so a second box begins at vertex 24.
        for (const int i : {0, 1, 2, 0, 2, 3}) soup.indices.push_back(first + i);
    }
}

TriangleSoup floorSoup(float halfWidth) {
    TriangleSoup soup;
    addBox(soup, glm::vec3(0.0f, -0.25f, 0.0f), glm::vec3(halfWidth, 0.25f, halfWidth));
    return soup;
}

TriangleSoup floorWithWall(float halfWidth, float wallHalfLength) {
    TriangleSoup soup = floorSoup(halfWidth);
    addBox(soup, glm::vec3(0.0f, 1.5f, 0.0f), glm::vec3(0.5f, 1.5f, wallHalfLength));
    return soup;
}

// The cache folder and engine are declared before the reference, so both exist here.
NavTest::NavTest() : navigation(installNavigation(engine, NavigationSettings{NavBakeSettings{}, cache.path(), {}})) {
    Log::setEcho(false);
    Log::clear();
}

void NavTest::run(float seconds) {
    for (float t = 0.0f; t < seconds; t += frameSeconds) engine.frame(frameSeconds);
}

bool NavTest::runUntil(const std::function<bool()>& done, float seconds) {
    // The condition is asked after a frame, so one that already holds still costs a frame, and
    // zero seconds returns false without asking.
    for (float t = 0.0f; t < seconds; t += frameSeconds) {
        engine.frame(frameSeconds);
        if (done()) return true;
    }
    return false;
}

bool NavTest::arrives(const NavMeshAgent& agent, float seconds) {
    return runUntil([&agent] { return !agent.hasPath(); }, seconds);
}

NavMeshAgent& NavTest::spawnAgent(const glm::vec3& position) {
    GameObject& object = engine.world().createObject("Agent");
    object.setPosition(position);
    return object.addComponent<NavMeshAgent>();
}

}  // namespace aegis::testing
