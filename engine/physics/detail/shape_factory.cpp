/*
 * Turns a collider's description and its object's scale into a Bullet shape or a rough volume.
 * Both paths pass the scale through usableScale first, so they agree on mirrored and non-finite
 * scales. buildShape then repairs and logs bad lengths, while shapeVolume takes plain magnitudes
 * and logs nothing. A mesh left without triangles comes back as an empty BuiltShape, which callers
 * must check for.
 */
#include "engine/physics/detail/shape_factory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/detail/bullet_math.h"

namespace aegis::physics_detail {
namespace {

constexpr float MinExtent = 0.001f;  // a flat box is still a box: floors are often authored 0 thick
constexpr float DefaultMargin = 0.04f;

// A usable length from an authored one: magnitude kept, never zero, never NaN.
float usable(float value, float fallback, const char* what, const std::string& owner) {
    // Tested first because NaN fails every comparison: it would slip past the sign check, and
    // std::max would hand it back.
    if (!std::isfinite(value)) {
        Log::line("Collider on '", owner, "': ", what, " is not a number; using ", fallback);
        return fallback;
    }
    if (value < 0.0f) {
        Log::line("Collider on '", owner, "': negative ", what, " ", value, "; using its magnitude");
        value = -value;
    }
    return std::max(value, MinExtent);
}

// A scale of (-2, 0, NaN) becomes (2, 0, 1). Zero passes through, so the box, sphere and capsule
// cases put their own floor under the scaled size.
glm::vec3 usableScale(const glm::vec3& scale) {
    glm::vec3 s = glm::abs(scale);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(s[i])) s[i] = 1.0f;
    return s;
}

int usableAxis(int direction, const std::string& owner) {
    if (direction >= 0 && direction <= 2) return direction;
    Log::line("Collider on '", owner, "': capsule direction ", direction, " is not 0, 1 or 2; using 1 (Y)");
    return 1;
}

BuiltShape buildMesh(const ColliderShape& d, const glm::vec3& scale, const std::string& owner) {
    static const std::vector<glm::vec3> noVertices;
    static const std::vector<int> noIndices;
    const auto& vertices = d.vertices ? *d.vertices : noVertices;
    const auto& indices = d.indices ? *d.indices : noIndices;
    if (indices.size() % 3 != 0)
        Log::line("MeshCollider on '", owner, "': ", indices.size(),
                  " indices is not whole triangles; the rest is dropped");

    BuiltShape built;
    built.mesh = std::make_unique<btTriangleMesh>();
    const auto count = static_cast<int>(vertices.size());
    int dropped = 0;
    // Stops before an incomplete triple: 7 indices give triangles at 0 and 3, and the last index
    // is left over.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Checked before any vertex is read; a bad index costs only its own triangle.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        // The scale is baked into the vertices, so a new scale needs a new shape.
        built.mesh->addTriangle(toBullet(vertices[a] * scale), toBullet(vertices[b] * scale),
                                toBullet(vertices[c] * scale));
    }
    if (dropped > 0)
        Log::line("MeshCollider on '", owner, "': ", dropped, " triangle(s) index past its ", count,
                  " vertices; dropped");
    if (built.mesh->getNumTriangles() == 0) {
        Log::line("MeshCollider on '", owner, "' has no triangles; it collides with nothing");
        return {};
    }
    // The shape points into the triangle storage without copying it, so the two must stay
    // together. Moving a BuiltShape is fine, as the storage keeps its heap address.
    built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true);
    return built;
}

}  // namespace

BuiltShape buildShape(const ColliderShape& d, const glm::vec3& rawScale, const std::string& owner) {
    const glm::vec3 scale = usableScale(rawScale);
    BuiltShape built;
    switch (d.kind) {
    case ColliderShape::Kind::Box: {
        // Size is scaled before the check, so the fallback of 1 is a final length. Bullet takes
        // half extents, hence the 0.5.
        const glm::vec3 half(usable(d.size.x * scale.x, 1.0f, "box size x", owner) * 0.5f,
                             usable(d.size.y * scale.y, 1.0f, "box size y", owner) * 0.5f,
                             usable(d.size.z * scale.z, 1.0f, "box size z", owner) * 0.5f);
        auto box = std::make_unique<btBoxShape>(toBullet(half));
        // The margin sits inside the box; a thin box would otherwise be rounded away.
        box->setMargin(std::min(DefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
        built.shape = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere: {
        // A sphere has one radius, so the largest axis wins: 0.5 at scale (1, 3, 2) gives 1.5. The
        // floor is applied again below because a zero scale would undo the first one.
        const float r = usable(d.radius, 0.5f, "radius", owner) * std::max({scale.x, scale.y, scale.z});
        built.shape = std::make_unique<btSphereShape>(std::max(r, MinExtent));
        break;
    }
    case ColliderShape::Kind::Capsule: {
        const int axis = usableAxis(d.direction, owner);
        // The two axes other than the capsule's own: for axis 1 they are 2 and 0.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float r = std::max(usable(d.radius, 0.5f, "radius", owner) * across, MinExtent);
        const float length = usable(d.height, 2.0f, "height", owner) * scale[axis];
        // Bullet wants the length between the cap centres, while height here runs tip to tip.
        // Height 2 with radius 0.5 leaves 1; height 0.8 would go negative, so it stops at 0 and
        // the capsule is a sphere.
        const float cylinder = std::max(length - 2.0f * r, 0.0f);
        if (axis == 0)
            built.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1)
            built.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else
            built.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        break;
    }
    case ColliderShape::Kind::Mesh: return buildMesh(d, scale, owner);
    }
    return built;
}

float shapeVolume(const ColliderShape& d, const glm::vec3& rawScale) {
    const glm::vec3 s = usableScale(rawScale);
    constexpr float Pi = 3.14159265f;
    switch (d.kind) {
    // No minimum extent is applied here, so a box with a zero side has volume 0.
    case ColliderShape::Kind::Box: return std::abs(d.size.x * s.x * d.size.y * s.y * d.size.z * s.z);
    case ColliderShape::Kind::Sphere: {
        const float r = std::abs(d.radius) * std::max({s.x, s.y, s.z});
        return 4.0f / 3.0f * Pi * r * r * r;
    }
    case ColliderShape::Kind::Capsule: {
        const int axis = d.direction >= 0 && d.direction <= 2 ? d.direction : 1;
        const float r = std::abs(d.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        // Split as in buildShape: radius 0.5 and height 2 at scale 1 give 0.785 for the cylinder
        // and 0.524 for the caps, about 1.309.
        const float cylinder = std::max(std::abs(d.height) * s[axis] - 2.0f * r, 0.0f);
        return Pi * r * r * cylinder + 4.0f / 3.0f * Pi * r * r * r;
    }
    // Simulation::place keeps meshes out of a Rigidbody's compound, so they have no mass to share.
    case ColliderShape::Kind::Mesh: return 0.0f;
    }
    return 0.0f;
}

}  // namespace aegis::physics_detail
