#include <algorithm>

#include "engine/core/math.h"
#include "engine/physics/static_geometry.h"
#include "tests/physics/physics_fixture.h"

namespace aegis::testing {
namespace {

glm::vec3 triangleNormal(const TriangleSoup& soup, std::size_t t) {
    const glm::vec3 a = soup.vertices[soup.indices[3 * t]];
    const glm::vec3 b = soup.vertices[soup.indices[3 * t + 1]];
    const glm::vec3 c = soup.vertices[soup.indices[3 * t + 2]];
    return glm::cross(b - a, c - a);
}

TEST_F(PhysicsTest, StaticBoxBecomesTwelveOutwardTrianglesInWorldSpace) {
    // A crate turned 90 degrees about Y, scaled, with its collider offset from the object's origin.
    GameObject& crateObject = object("Crate", {10, 0, 0});
    crateObject.setEulerAngles({0, 90, 0});
    crateObject.setLocalScale({2, 1, 1});
    auto& collider = crateObject.addComponent<BoxCollider>();
    collider.size = {1, 2, 3};
    collider.center = {0, 1, 0};

    const TriangleSoup soup = collectStaticGeometry(world);
    ASSERT_EQ(soup.vertices.size(), 8u);
    ASSERT_EQ(soup.indices.size(), 36u);
    // Scaled extents (2, 2, 3) turned a quarter about Y: (3, 2, 2) around (10, 1, 0).
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& v : soup.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    EXPECT_NEAR(glm::length(lo - glm::vec3(8.5f, 0, -1)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hi - glm::vec3(11.5f, 2, 1)), 0.0f, 1e-4f);
    const glm::vec3 middle(10, 1, 0);
    for (std::size_t t = 0; t < 12; ++t) {
        SCOPED_TRACE(t);
        const glm::vec3 a = soup.vertices[soup.indices[3 * t]];
        EXPECT_GT(glm::dot(triangleNormal(soup, t), a - middle), 0.0f);  // faces away from the inside
    }
}

TEST_F(PhysicsTest, OnlyStandingSolidGeometryIsCollected) {
    box("Wall", {0, 1, 0}, {4, 2, 0.2f});
    box("BombSite", {5, 1, 0}, {4, 2, 4}, 0, true);  // a trigger
    crate("Barrel", {9, 0.5f, 0});                   // it moves
    box("Door", {12, 1, 0}, {1, 2, 0.1f}).setActive(false);
    object("Player", {15, 0, 0}).addComponent<CharacterController>();
    GameObject& stairs = object("Stairs", {20, 0, 0});
    auto& mesh = stairs.addComponent<MeshCollider>();
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    mesh.indices = {0, 2, 1, 1, 2, 3, 0, 1, 9};  // the last triangle indexes past the vertices

    const TriangleSoup soup = collectStaticGeometry(world);
    EXPECT_EQ(soup.vertices.size(), 8u + 4u);
    EXPECT_EQ(soup.indices.size(), 36u + 6u);
    EXPECT_TRUE(std::all_of(soup.indices.begin(), soup.indices.end(),
                            [&](int i) { return i >= 0 && i < static_cast<int>(soup.vertices.size()); }));
    EXPECT_EQ(soup.vertices.back(), glm::vec3(21, 0, 1));  // the mesh as it is, moved with its object
}

TEST_F(PhysicsTest, RampMeshIsWalkableFromItsLowEdge) {
    GameObject& ramp = object("Ramp", {0, 0, 0});
    ramp.addComponent<MeshCollider>().ramp = {2, 1, 4};
    const TriangleSoup soup = collectStaticGeometry(world);
    ASSERT_EQ(soup.indices.size(), 8u * 3u);
    // Its highest points are along the far (-Z) edge; rays find its slope at the expected height.
    for (const glm::vec3& v : soup.vertices) EXPECT_TRUE(v.y == 0.0f || v.z == -2.0f);
    const auto hit = physics.raycast({0, 5, 1}, {0, -1, 0}, 10.0f);  // a quarter of the way up
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.25f, 1e-3f);
    EXPECT_NEAR(math::angle(hit->normal, {0, 1, 0}), std::atan(0.25f) * math::Rad2Deg, 0.1f);
}

}  // namespace
}  // namespace aegis::testing
