#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_meshes.h"

namespace aegis::testing {
namespace {

struct NamedMesh {
    std::string name;
    MeshData mesh;
    glm::vec3 inside;  // a point inside the closed shape
};

// Closed convex shapes: every face looks away from a point inside, and triangles wind counter-
// clockwise seen from outside (the side back-face culling keeps).
std::vector<NamedMesh> closedShapes() {
    return {{"box", makeBoxMesh({2, 1, 3}), {0, 0, 0}},
            {"ramp", makeRampMesh({2, 1, 4}), {0, 0.2f, -0.5f}},
            {"cylinder", makeCylinderMesh(1, 2), {0, 0, 0}},
            {"capsule", makeCapsuleMesh(0.6f, 1.8f), {0, 0, 0}},
            {"sphere", makeSphereMesh(1), {0, 0, 0}}};
}

TEST(MeshGeneration, ClosedShapesHaveUnitOutwardNormalsAndOutwardWinding) {
    for (const auto& [name, mesh, inside] : closedShapes()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (const auto& v : mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_GT(glm::dot(v.normal, v.position - inside), 0.0f);
        }
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            ASSERT_LT(mesh.indices[t + 2], mesh.vertices.size());
            const glm::vec3 a = mesh.vertices[mesh.indices[t]].position;
            const glm::vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
            const glm::vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
            const glm::vec3 facing = glm::cross(b - a, c - a);
            EXPECT_GT(glm::length(facing), 0.0f) << "triangle " << t / 3 << " has no area";
            EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f - inside), 0.0f) << "triangle " << t / 3 << " faces inward";
        }
    }
}

TEST(MeshGeneration, BoxAndRampHaveTheirExactCountsAndBounds) {
    const MeshData box = makeBoxMesh({2, 1, 3});
    EXPECT_EQ(box.vertices.size(), 24u);  // four corners per face, so each face has its own normal
    EXPECT_EQ(box.indices.size(), 36u);
    EXPECT_EQ(box.bounds.min, glm::vec3(-1, -0.5f, -1.5f));
    EXPECT_EQ(box.bounds.max, glm::vec3(1, 0.5f, 1.5f));

    // The wedge of a MeshCollider ramp: base at y = 0, high edge at -Z.
    const MeshData ramp = makeRampMesh({2, 1, 4});
    EXPECT_EQ(ramp.indices.size(), 3u * (2 + 2 + 2 + 1 + 1));
    EXPECT_EQ(ramp.bounds.min, glm::vec3(-1, 0, -2));
    EXPECT_EQ(ramp.bounds.max, glm::vec3(1, 1, 2));
    for (const auto& v : ramp.vertices) {
        if (v.position.y > 0.5f) {
            EXPECT_FLOAT_EQ(v.position.z, -2.0f);
        }
    }
}

TEST(MeshGeneration, RoundShapesSpanTheirSizes) {
    const MeshData capsule = makeCapsuleMesh(0.5f, 2.0f);
    EXPECT_NEAR(capsule.bounds.min.y, -1.0f, 1e-5f);
    EXPECT_NEAR(capsule.bounds.max.y, 1.0f, 1e-5f);
    EXPECT_NEAR(capsule.bounds.max.x, 0.25f, 1e-5f);
    // A capsule shorter than its width is a sphere.
    const MeshData squat = makeCapsuleMesh(1.0f, 0.2f);
    EXPECT_NEAR(squat.bounds.max.y, 0.5f, 1e-5f);
    const MeshData cylinder = makeCylinderMesh(1.0f, 3.0f, 12);
    EXPECT_NEAR(cylinder.bounds.max.y, 1.5f, 1e-5f);
    EXPECT_NEAR(cylinder.bounds.min.z, -0.5f, 1e-2f);
    EXPECT_EQ(cylinder.indices.size(), 3u * (12 * 2 + 12 * 2));
}

TEST(MeshGeneration, PlaneFacesUp) {
    const MeshData plane = makePlaneMesh(4, 6);
    ASSERT_EQ(plane.indices.size(), 6u);
    for (const auto& v : plane.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    const glm::vec3 a = plane.vertices[plane.indices[0]].position, b = plane.vertices[plane.indices[1]].position,
                    c = plane.vertices[plane.indices[2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    EXPECT_EQ(plane.bounds.max, glm::vec3(2, 0, 3));
}

TEST(MeshGeneration, TriangleListsKeepTheirWindingAndDropBadTriangles) {
    const std::vector<glm::vec3> vertices{{0, 0, 0}, {0, 0, -1}, {1, 0, 0}, {2, 0, 0}};
    // Counter-clockwise seen from above, one index out of range, one with no area, one dangling index.
    const std::vector<int> indices{0, 2, 1, 0, 1, 9, 0, 2, 3, 1};
    int dropped = 0;
    const MeshData mesh = makeTriangleMesh(vertices, indices, &dropped);
    EXPECT_EQ(dropped, 3);
    ASSERT_EQ(mesh.indices.size(), 3u);
    for (const auto& v : mesh.vertices) EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);

    int none = -1;
    EXPECT_TRUE(makeTriangleMesh(vertices, {-1, 0, 1}, &none).indices.empty());
    EXPECT_EQ(none, 1);
}

class MeshLibraryTest : public ::testing::Test {
protected:
    MeshLibraryTest() {
        Log::setEcho(false);
        Log::clear();
    }
    MeshRenderer& renderer(MeshShape shape, glm::vec3 size) {
        auto& r = engine.world().createObject("Prop").addComponent<MeshRenderer>();
        r.shape = shape;
        r.size = size;
        return r;
    }
    Engine engine;
    MeshLibrary library;
};

TEST_F(MeshLibraryTest, SharesOneMeshPerShapeAndSize) {
    const std::size_t crate = library.meshFor(renderer(MeshShape::Box, {1, 1, 1}));
    EXPECT_EQ(library.meshFor(renderer(MeshShape::Box, {1, 1, 1})), crate);
    EXPECT_NE(library.meshFor(renderer(MeshShape::Box, {2, 1, 1})), crate);
    EXPECT_NE(library.meshFor(renderer(MeshShape::Sphere, {1, 1, 1})), crate);
    EXPECT_EQ(library.size(), 3u);
}

// Where a round shape may stand a coarser outline (far off, or in the shadow map) it gets fewer
// sides, never one whose outline strays further than allowed.
TEST_F(MeshLibraryTest, RoundShapesTakeFewerSidesOnlyAsFarAsTheirOutlineMayGiveWay) {
    for (MeshShape shape : {MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder}) {
        for (float diameter : {0.1f, 0.24f, 1.0f}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(shape)) + " of " + std::to_string(diameter) + " m");
            const MeshRenderer& r = renderer(shape, {diameter, 0.5f, diameter});
            const std::size_t usual = library.meshFor(r);
            EXPECT_EQ(library.meshFor(r, 0.0f), usual);
            EXPECT_EQ(library.meshFor(r, 1e-6f), usual);
            const float radius = diameter * 0.5f;
            // How far inside the circle the middles of the outline's edges come (the outline: edges
            // between two points on the circle about the shape's axis).
            const auto deepestEdge = [radius](const MeshData& mesh) {
                const auto radial = [](const glm::vec3& p) { return std::hypot(p.x, p.z); };
                float deepest = 0.0f;
                for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
                    for (int e = 0; e < 3; ++e) {
                        const glm::vec3 p = mesh.vertices[mesh.indices[t + e]].position;
                        const glm::vec3 q = mesh.vertices[mesh.indices[t + (e + 1) % 3]].position;
                        if (std::abs(radial(p) - radius) > 1e-4f || std::abs(radial(q) - radius) > 1e-4f) continue;
                        deepest = std::max(deepest, radius - radial((p + q) * 0.5f));
                    }
                return deepest;
            };
            const float usualDepth = deepestEdge(library.mesh(usual));
            std::size_t lastCount = library.mesh(usual).indices.size();
            for (float error : {0.001f, 0.004f, 0.01f, 0.03f, 1.0f}) {
                const MeshData& mesh = library.mesh(library.meshFor(r, error));
                EXPECT_LE(mesh.indices.size(), lastCount) << error;
                lastCount = mesh.indices.size();
                EXPECT_LE(deepestEdge(mesh), std::max(error, usualDepth) + 1e-5f) << error;
            }
            // Room of more than the usual outline's own leaves out triangles.
            EXPECT_LT(library.mesh(library.meshFor(r, usualDepth * 4.0f)).indices.size(),
                      library.mesh(usual).indices.size());
        }
    }
    // A figure's head within a centimetre: a third of the usual triangles or fewer.
    const MeshRenderer& head = renderer(MeshShape::Sphere, {0.24f, 0.24f, 0.24f});
    EXPECT_LE(library.mesh(library.meshFor(head, 0.01f)).indices.size() * 3,
              library.mesh(library.meshFor(head)).indices.size());
    const MeshRenderer& crate = renderer(MeshShape::Box, {1, 1, 1});
    EXPECT_EQ(library.meshFor(crate, 0.5f), library.meshFor(crate));
}

TEST_F(MeshLibraryTest, TriangleListsAreKeyedByContent) {
    MeshRenderer& a = renderer(MeshShape::Mesh, {1, 1, 1});
    a.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
    a.indices = {0, 1, 2};
    MeshRenderer& b = renderer(MeshShape::Mesh, {5, 5, 5});
    b.vertices = a.vertices;
    b.indices = a.indices;
    const std::size_t first = library.meshFor(a);
    EXPECT_EQ(library.meshFor(b), first);
    b.vertices[2] = {0, 0, -3};
    b.markMeshChanged();
    const std::size_t changed = library.meshFor(b);
    EXPECT_NE(changed, first);
    EXPECT_FLOAT_EQ(library.mesh(changed).bounds.min.z, -3.0f);
}

TEST_F(MeshLibraryTest, UnusableSizesAreDrawnAsUsableOnesAndLogged) {
    const std::size_t id = library.meshFor(renderer(MeshShape::Box, {NAN, -2, 1}));
    EXPECT_EQ(library.mesh(id).bounds.max, glm::vec3(0.5f, 1.0f, 0.5f));
    EXPECT_TRUE(Log::contains("is not usable"));
}

// Per face: the size of the face along the two directions its texture runs (u, v), in metres, and
// the range of texture coordinates the face's corners span.
struct FaceSpan {
    glm::vec3 normal;
    glm::vec2 uvMin{1e9f}, uvMax{-1e9f};
    glm::vec3 posMin{1e9f}, posMax{-1e9f};
};

std::vector<FaceSpan> faceSpans(const MeshData& mesh) {
    std::vector<FaceSpan> faces;
    for (const MeshVertex& v : mesh.vertices) {
        auto it = std::find_if(faces.begin(), faces.end(), [&](const FaceSpan& f) { return f.normal == v.normal; });
        if (it == faces.end()) it = faces.insert(faces.end(), FaceSpan{v.normal});
        it->uvMin = glm::min(it->uvMin, v.uv);
        it->uvMax = glm::max(it->uvMax, v.uv);
        it->posMin = glm::min(it->posMin, v.position);
        it->posMax = glm::max(it->posMax, v.position);
    }
    return faces;
}

// The face's extent along its texture's u and v: horizontal then vertical on walls, x then z on
// floors and roofs.
glm::vec2 faceExtent(const FaceSpan& f) {
    const glm::vec3 e = f.posMax - f.posMin;
    if (std::abs(f.normal.y) > 0.5f) return {e.x, e.z};
    if (std::abs(f.normal.x) > 0.5f) return {e.z, e.y};
    return {e.x, e.y};
}

TEST(BoxTextureMapping, RunsInMetresOnAnySizeOrFitsEachFaceOnce) {
    const glm::vec3 sizes[] = {{1, 1, 1}, {40, 5, 1}, {0.6f, 5, 10}, {1.6f, 1.2f, 1.2f}, {20.6f, 0.4f, 10.6f}};
    for (const glm::vec3& size : sizes) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{size.x, size.y, size.z}));
        const auto metres = faceSpans(makeBoxMesh(size));
        ASSERT_EQ(metres.size(), 6u);
        for (const FaceSpan& f : metres) {
            const glm::vec2 extent = faceExtent(f);
            // One metre of wall is one unit of texture, whatever the wall's size: the scale holds.
            EXPECT_NEAR(f.uvMax.x - f.uvMin.x, extent.x, 1e-4f);
            EXPECT_NEAR(f.uvMax.y - f.uvMin.y, extent.y, 1e-4f);
            // Up the wall is up the texture: courses of brick run level.
            if (std::abs(f.normal.y) < 0.5f) {
                EXPECT_NEAR(f.uvMax.y, f.posMax.y, 1e-4f);
            }
        }
        for (const FaceSpan& f : faceSpans(makeBoxMesh(size, true))) {
            EXPECT_NEAR(f.uvMin.x, 0.0f, 1e-5f);
            EXPECT_NEAR(f.uvMin.y, 0.0f, 1e-5f);
            EXPECT_NEAR(f.uvMax.x, 1.0f, 1e-5f);
            EXPECT_NEAR(f.uvMax.y, 1.0f, 1e-5f);
        }
    }
}

TEST_F(MeshLibraryTest, ABoxWhoseMaterialFitsItsFacesGetsItsOwnMesh) {
    MeshRenderer& wall = renderer(MeshShape::Box, {1.2f, 1.2f, 1.2f});
    MeshRenderer& crate = renderer(MeshShape::Box, {1.2f, 1.2f, 1.2f});
    auto fitted = std::make_shared<Material>();
    fitted->fitToFace = true;
    crate.material = fitted;
    const std::size_t inMetres = library.meshFor(wall), fittedId = library.meshFor(crate);
    EXPECT_NE(inMetres, fittedId);
    EXPECT_NEAR(library.mesh(fittedId).vertices.front().uv.x, 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(library.mesh(inMetres).vertices.front().uv.x), 0.6f, 1e-5f);
}

}  // namespace
}  // namespace aegis::testing
