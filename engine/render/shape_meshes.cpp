/*
 * Generates positions, normals, texture coordinates and triangle indices for the basic shapes. The
 * shape functions feed corners to a MeshBuilder, which winds triangles to match their normals, and
 * end with finish, which measures the bounds and moves the mesh out. Flat faces have vertices of
 * their own, so edges stay hard, while round sides carry normals pointing straight outwards and so
 * shade smoothly. Spheres and capsules share one ring generator.
 */
#include "engine/render/shape_meshes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/math.h"

namespace aegis {
namespace {

// Texture coordinates for a flat face: the two world axes it spans most.
glm::vec2 planarUv(const glm::vec3& p, const glm::vec3& n) {
    // The axis the normal leans to most is dropped, with ties going to y, then x. A normal of (0,
    // 0.8, 0.6) drops y and keeps x and z, so on a slope the texture is projected from above and
    // stretches along the incline.
    const glm::vec3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
    if (a.x >= a.z) return {p.z, p.y};
    return {p.x, p.y};
}

// Builds one mesh. Vertices must be added before the triangles that name them, because triangle
// reads their positions and normals to choose the winding.
class MeshBuilder {
public:
    // Equal positions are not merged: faces that meet at an edge need different normals or texture
    // coordinates there.
    std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        mesh_.vertices.push_back({p, n, uv});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }
    // Keeps triangles counter-clockwise seen from the side their normals point to.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = mesh_.vertices;
        const glm::vec3 facing = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // Summing the three normals gives an average direction, which works for curved surfaces
        // where the corners differ. A triangle without area gives a dot product of 0 and keeps its
        // order.
        const glm::vec3 normal = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(facing, normal) < 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // A flat face of four corners in order around it; `fit` maps the face's texture coordinates
    // onto 0..1 from metres.
    void quad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, const glm::vec3& n,
              const std::function<glm::vec2(glm::vec2)>& fit = {}) {
        auto uv = [&](const glm::vec3& p) { return fit ? fit(planarUv(p, n)) : planarUv(p, n); };
        const std::uint32_t a = vertex(p0, n, uv(p0)), b = vertex(p1, n, uv(p1));
        const std::uint32_t c = vertex(p2, n, uv(p2)), d = vertex(p3, n, uv(p3));
        // Both halves share the diagonal from p0 to p2, so the face must be convex. The corners
        // may go round either way, since triangle settles the winding.
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Call it last and once: the mesh is moved out of the builder. The explicit move matters
    // because returning a member would otherwise copy it.
    MeshData finish() {
        std::vector<glm::vec3> points;
        points.reserve(mesh_.vertices.size());
        for (const auto& v : mesh_.vertices) points.push_back(v.position);
        mesh_.bounds = boundsOf(points.data(), points.size());
        return std::move(mesh_);
    }

private:
    MeshData mesh_;
};

int atLeast(int value, int minimum) { return std::max(value, minimum); }

}  // namespace

MeshData makeBoxMesh(const glm::vec3& size, bool fitToFace) {
    const glm::vec3 h = size * 0.5f;
    MeshBuilder b;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            // The two axes that span the face, in cyclic order: for axis 1 (y), u is 2 (z) and v
            // is 0 (x).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float su, float sv) {
                glm::vec3 p(0.0f);
                p[axis] = sign * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                return p;
            };
            // The face spans the box's size along the two axes its texture coordinates follow.
            const glm::vec2 extent = glm::max(glm::abs(planarUv(size, n)), glm::vec2(1e-6f));
            // The box is centred on the origin, so on a face 2 m wide -1 maps to 0 and 1 maps to
            // 1. The 1e-6 minimum in `extent` prevents a division by zero when the box has no
            // thickness along an axis.
            const auto fit = [extent](glm::vec2 metres) { return metres / extent + 0.5f; };
            b.quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n,
                   fitToFace ? std::function<glm::vec2(glm::vec2)>(fit) : nullptr);
        }
    return b.finish();
}

// Unlike the box, the wedge stands on y = 0 and is centred only in x and z. It rises from the edge
// at +z to its full height at -z.
MeshData makeRampMesh(const glm::vec3& size) {
    const float hx = size.x * 0.5f, hz = size.z * 0.5f, top = size.y;
    MeshBuilder b;
    b.quad({-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}, {0, -1, 0});
    b.quad({-hx, 0, -hz}, {hx, 0, -hz}, {hx, top, -hz}, {-hx, top, -hz}, {0, 0, -1});
    // The incline runs along (0, top, -size.z), and (0, size.z, top) is perpendicular to it: a
    // depth of 4 and a height of 3 give (0, 0.8, 0.6). With neither depth nor height there is
    // nothing to normalise, so the normal points up.
    const glm::vec3 slope =
        glm::length(glm::vec2(size.z, top)) > 0.0f ? glm::normalize(glm::vec3(0, size.z, top)) : glm::vec3(0, 1, 0);
    b.quad({-hx, 0, hz}, {hx, 0, hz}, {hx, top, -hz}, {-hx, top, -hz}, slope);
    for (float sign : {-1.0f, 1.0f}) {
        const glm::vec3 n(sign, 0, 0);
        const glm::vec3 p0(sign * hx, 0, hz), p1(sign * hx, 0, -hz), p2(sign * hx, top, -hz);
        // C++ leaves the order of these vertex calls open, so the vertices may be stored in any
        // order; the returned indices still name the right corners.
        b.triangle(b.vertex(p0, n, planarUv(p0, n)), b.vertex(p1, n, planarUv(p1, n)),
                   b.vertex(p2, n, planarUv(p2, n)));
    }
    return b.finish();
}

MeshData makeCylinderMesh(float diameter, float height, int segments) {
    // Fewer than three sides would enclose no volume.
    segments = atLeast(segments, 3);
    const float r = diameter * 0.5f, hy = height * 0.5f;
    MeshBuilder b;
    const float perimeter = 2.0f * math::Pi * r;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * math::Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * math::Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
        // u is the distance in metres round the circle: a diameter of 1 with 16 segments gives
        // steps of about 0.196. The last side ends at the full perimeter instead of returning to
        // 0, so it cannot reuse the first side's vertices.
        const float u0 = perimeter * static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = perimeter * static_cast<float>(i + 1) / static_cast<float>(segments);
        const std::uint32_t lo0 = b.vertex(n0 * r + glm::vec3(0, -hy, 0), n0, {u0, -hy});
        const std::uint32_t lo1 = b.vertex(n1 * r + glm::vec3(0, -hy, 0), n1, {u1, -hy});
        const std::uint32_t hi1 = b.vertex(n1 * r + glm::vec3(0, hy, 0), n1, {u1, hy});
        const std::uint32_t hi0 = b.vertex(n0 * r + glm::vec3(0, hy, 0), n0, {u0, hy});
        b.triangle(lo0, lo1, hi1);
        b.triangle(lo0, hi1, hi0);
    }
    // The caps need rim vertices of their own, because their normals point along y while those of
    // the side point outwards. Each cap is a fan around its middle.
    for (float sign : {-1.0f, 1.0f}) {
        const glm::vec3 n(0, sign, 0);
        const std::uint32_t middle = b.vertex({0, sign * hy, 0}, n, {0, 0});
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2.0f * math::Pi * static_cast<float>(i) / static_cast<float>(segments);
            const float a1 = 2.0f * math::Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
            const glm::vec3 p0(std::cos(a0) * r, sign * hy, std::sin(a0) * r),
                p1(std::cos(a1) * r, sign * hy, std::sin(a1) * r);
            b.triangle(middle, b.vertex(p0, n, {p0.x, p0.z}), b.vertex(p1, n, {p1.x, p1.z}));
        }
    }
    return b.finish();
}

namespace {

// Rings of a sphere from the top pole down; rings in the upper half are lifted by `lift` and those
// in the lower half dropped by it, so a positive lift stretches the sphere into a capsule.
MeshData roundedMesh(float radius, float lift, int segments, int stacks) {
    segments = atLeast(segments, 3);
    // An odd count is rounded up so that one ring falls exactly on the equator, where the halves
    // part: 5 becomes 6, and 0 becomes 2.
    stacks = atLeast(stacks + stacks % 2, 2);
    MeshBuilder b;
    std::vector<std::vector<std::uint32_t>> rings;
    auto addRing = [&](int stack, float offset) {
        const float phi = math::Pi * static_cast<float>(stack) / static_cast<float>(stacks);
        std::vector<std::uint32_t> ring;
        // The extra vertex sits where the first one does but has u = 1 instead of 0; sharing the
        // first would squeeze the whole texture backwards into the last slice. u runs from 0 to 1
        // around the shape, while v is the height in metres.
        for (int i = 0; i <= segments; ++i) {
            const float theta = 2.0f * math::Pi * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            const glm::vec3 p = n * radius + glm::vec3(0, offset, 0);
            ring.push_back(b.vertex(p, n, {static_cast<float>(i) / static_cast<float>(segments), p.y}));
        }
        rings.push_back(std::move(ring));
    };
    // With 4 stacks, a sphere gets rings 0, 1, 2 and then 3, 4; a capsule gets ring 2 a second
    // time, six rings in all.
    for (int s = 0; s <= stacks / 2; ++s) addRing(s, lift);
    // A capsule repeats its equator, lowered, to close the band between its caps; a sphere has none.
    for (int s = lift > 0.0f ? stacks / 2 : stacks / 2 + 1; s <= stacks; ++s) addRing(s, -lift);
    // Joins each ring to the one below it. A sphere of 16 segments and 10 stacks has 10 rows of 32
    // triangles, less 16 at each pole: 288.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const bool topCap = r == 0, bottomCap = r + 2 == rings.size();
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = rings[r][i], b1 = rings[r][i + 1], c = rings[r + 1][i + 1], d = rings[r + 1][i];
            // Rows at the poles meet in a point: one triangle per slice, none of zero area.
            if (!topCap) b.triangle(a, b1, c);
            if (!bottomCap) b.triangle(a, c, d);
        }
    }
    return b.finish();
}

}  // namespace

MeshData makeCapsuleMesh(float diameter, float height, int segments, int stacks) {
    const float r = diameter * 0.5f;
    return roundedMesh(r, std::max(0.0f, height * 0.5f - r), segments, stacks);
}

MeshData makeSphereMesh(float diameter, int segments, int stacks) {
    return roundedMesh(diameter * 0.5f, 0.0f, segments, stacks);
}

// A single face at y = 0 looking up; it has no underside.
MeshData makePlaneMesh(float width, float depth) {
    const float hx = width * 0.5f, hz = depth * 0.5f;
    MeshBuilder b;
    b.quad({-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}, {0, 1, 0});
    return b.finish();
}

MeshData makeTriangleMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices, int* dropped) {
    MeshBuilder b;
    int bad = static_cast<int>(indices.size() % 3);
    const auto count = static_cast<int>(vertices.size());
    // Comparing t + 2 with the size stops before an incomplete last triangle and also holds for an
    // empty list, where size() - 2 would wrap round.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) {
            ++bad;
            continue;
        }
        const glm::vec3 p0 = vertices[i0], p1 = vertices[i1], p2 = vertices[i2];
        const glm::vec3 cross = glm::cross(p1 - p0, p2 - p0);
        const float area = glm::length(cross);
        // Written as "not greater" so that a NaN from a bad position is dropped too. The cross
        // product's length is twice the triangle's area, and dividing by it below yields a unit
        // normal.
        if (!(area > 1e-12f)) {
            ++bad;
            continue;
        }
        // The listed winding says which side is outside.
        const glm::vec3 n = cross / area;
        // Three new vertices per triangle, even where corners are shared, keep the shading flat.
        b.triangle(b.vertex(p0, n, planarUv(p0, n)), b.vertex(p1, n, planarUv(p1, n)),
                   b.vertex(p2, n, planarUv(p2, n)));
    }
    if (dropped) *dropped = bad;
    return b.finish();
}

}  // namespace aegis
