/*
 * Walks the scene tree from each root and appends the world-space triangles of qualifying
 * colliders to one shared TriangleSoup. collect picks the objects and colliders, addCollider
 * reduces a shape to a box or a mesh, and addBox and addMesh append the vertices and indices. Both
 * note the vertex count before appending, because a shape's own indices start at zero and must be
 * shifted into the shared list.
 */
#include "engine/physics/static_geometry.h"

#include <array>

#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"

namespace aegis {
namespace {

// The 8 corners of a box, bit 0 = +X, bit 1 = +Y, bit 2 = +Z, and its 12 triangles wound
// counter-clockwise seen from outside.
constexpr std::array<int, 36> BoxTriangles = {
    0, 2, 3, 0, 3, 1,  // -Z
    4, 5, 7, 4, 7, 6,  // +Z
    0, 4, 6, 0, 6, 2,  // -X
    1, 3, 7, 1, 7, 5,  // +X
    0, 1, 5, 0, 5, 4,  // -Y
    2, 6, 7, 2, 7, 3,  // +Y
};

void addBox(TriangleSoup& soup, const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& half) {
    const int base = static_cast<int>(soup.vertices.size());
    for (int corner = 0; corner < 8; ++corner) {
        // Corner 5 (binary 101) gives the sign (1, -1, 1), so with half (1, 2, 3) it lies at
        // center + (1, -2, 3) before toWorld is applied.
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        soup.vertices.push_back(glm::vec3(toWorld * glm::vec4(center + sign * half, 1.0f)));
    }
    for (int index : BoxTriangles) soup.indices.push_back(base + index);
}

void addMesh(TriangleSoup& soup, const glm::mat4& toWorld, const glm::vec3& center, const ColliderShape& shape) {
    if (!shape.vertices || !shape.indices) return;
    const auto& vertices = *shape.vertices;
    const auto& indices = *shape.indices;
    const int base = static_cast<int>(soup.vertices.size());
    const int count = static_cast<int>(vertices.size());
    for (const glm::vec3& v : vertices) soup.vertices.push_back(glm::vec3(toWorld * glm::vec4(v + center, 1.0f)));
    // The same triangles the physics world keeps: whole ones that index real vertices.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Indices are tested against this mesh's own count before base is added; otherwise a bad
        // one could point into another shape's vertices. The vertices are all kept, so skipping a
        // triangle shifts no index.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        soup.indices.insert(soup.indices.end(), {base + a, base + b, base + c});
    }
}

void addCollider(TriangleSoup& soup, const Collider& collider) {
    const glm::mat4 toWorld = collider.gameObject().localToWorld();
    const ColliderShape shape = collider.shape();
    switch (shape.kind) {
    case ColliderShape::Kind::Box: addBox(soup, toWorld, collider.center, glm::abs(shape.size) * 0.5f); break;
    case ColliderShape::Kind::Sphere: addBox(soup, toWorld, collider.center, glm::vec3(std::abs(shape.radius))); break;
    case ColliderShape::Kind::Capsule: {
        glm::vec3 half(std::abs(shape.radius));
        // An axis outside 0 to 2 falls back to Y, which also keeps half[axis] in range.
        const int axis = shape.direction >= 0 && shape.direction <= 2 ? shape.direction : 1;
        // Never less than the radius: radius 0.5 with height 2 gives 1 along the axis, while
        // height 0.6 leaves it at 0.5.
        half[axis] = std::max(std::abs(shape.height) * 0.5f, half[axis]);
        addBox(soup, toWorld, collider.center, half);
        break;
    }
    case ColliderShape::Kind::Mesh: addMesh(soup, toWorld, collider.center, shape); break;
    }
}

void collect(TriangleSoup& soup, const GameObject& object) {
    // Returning here drops the whole subtree, so children of an inactive object add nothing even
    // when they are active themselves.
    if (!object.alive() || !object.activeSelf()) return;
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || !collider->alive() || !collider->isActiveAndEnabled() || collider->isTrigger) continue;
        if (dynamic_cast<const CharacterController*>(collider) || collider->attachedRigidbody()) continue;
        addCollider(soup, *collider);
    }
    for (const auto& child : object.children()) collect(soup, *child);
}

}  // namespace

TriangleSoup collectStaticGeometry(const World& world) {
    TriangleSoup soup;
    for (const auto& root : world.roots()) collect(soup, *root);
    return soup;
}

}  // namespace aegis
