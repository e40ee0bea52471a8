#pragma once
// What the navigation tests share: an engine with navigation installed and a cache folder of its
// own, level geometry built from boxes the way the level's colliders hand it over, and shortcuts
// that run the game until something happens.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_service.h"
#include "engine/physics/static_geometry.h"
#include "tests/support/temp_folder.h"

namespace aegis::testing {

// A box as 12 triangles wound counter-clockwise seen from outside.
void addBox(TriangleSoup& soup, const glm::vec3& center, const glm::vec3& halfExtents);
// A floor 0.5 m thick whose top is at y = 0, spanning [-halfWidth, halfWidth] in x and z.
TriangleSoup floorSoup(float halfWidth);
// The floor with a wall 1 m thick and 3 m high across it along z, from z = -wallHalfLength to +wallHalfLength.
TriangleSoup floorWithWall(float halfWidth, float wallHalfLength);

using ::aegis::testing::TempFolder;

class NavTest : public ::testing::Test {
protected:
    NavTest();

    static constexpr float frameSeconds = 1.0f / 60.0f;

    // Runs frames of game time.
    void run(float seconds);
    // Runs frames until `done` holds or `seconds` have passed; whether it held.
    bool runUntil(const std::function<bool()>& done, float seconds);
    // Runs frames until the agent has arrived (has no path left); whether it did within `seconds`.
    bool arrives(const NavMeshAgent& agent, float seconds);
    NavMeshAgent& spawnAgent(const glm::vec3& position);

    TempFolder cache;
    Engine engine;
    NavigationService& navigation;
};

}  // namespace aegis::testing
