/*
 * Expands billboard effects into triangles on the CPU and draws them with at most two calls
 * through one vertex buffer. draw() splits the effects by blend mode, sorts the alpha ones, and
 * has append() write each into the list of its mode. Blending, depth writes and culling are
 * changed for these draws and then set to fixed values, not to whatever was active before.
 */
#include "engine/render/gl/billboard_batch.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/render/billboard_effect.h"
#include "engine/render/billboard_geometry.h"
#include "engine/render/gl/vertex_layout.h"

namespace aegis::gl {
namespace {

// How each kind of effect fades from its middle: (solid core, streak).
glm::vec2 shapeOf(BillboardKind kind) {
    switch (kind) {
    case BillboardKind::MuzzleFlash: return {0.25f, 0.0f};
    case BillboardKind::Tracer: return {0.2f, 1.0f};
    case BillboardKind::Impact: return {0.1f, 0.0f};
    case BillboardKind::Explosion: return {0.35f, 0.0f};
    case BillboardKind::Smoke: return {0.0f, 0.0f};
    case BillboardKind::Fire: return {0.15f, 0.0f};
    case BillboardKind::Water: return {0.3f, 0.0f};
    }
    return {0.0f, 0.0f};
}

}  // namespace

BillboardBatch::BillboardBatch() : vao_(makeVertexArray()), buffer_(makeBuffer()) {
    glBindVertexArray(vao_.get());
    // OpenGL ties an attribute to the array buffer bound when it is set, so the buffer is bound
    // first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    floatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    floatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    floatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    floatAttribute(3, 2, sizeof(Vertex), offsetof(Vertex, shape));
    glBindVertexArray(0);
}

void BillboardBatch::append(const BillboardEffect& effect, const BillboardView& view, std::vector<Vertex>& out) const {
    const glm::vec4 color = effect.currentColor();
    // A fully faded effect adds no vertices and so is left out of the count draw() returns.
    if (color.a <= 0.0f) return;
    const glm::vec3 at = effect.gameObject().position();
    QuadCorners corners;
    if (effect.kind == BillboardKind::Tracer) {
        corners = tracerQuad(at, effect.tracerEnd, effect.tracerWidth, view.eye, view.right, view.up);
    } else {
        const float size = effect.currentSize();
        if (size <= 0.0f) return;
        corners = facingQuad(at, size, view.right, view.up, effect.currentRotationDegrees());
    }
    const glm::vec2 shape = shapeOf(effect.kind);
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Triangles 0-1-2 and 0-2-3 share the diagonal; the count at the end of draw() relies on six
    // vertices per effect.
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({corners[i], uvs[i], color, shape});
}

int BillboardBatch::draw(const std::vector<const BillboardEffect*>& effects, const BillboardView& view,
                         ShaderProgram& program) {
    if (effects.empty()) return 0;
    std::vector<const BillboardEffect*> see, glow;
    for (const BillboardEffect* e : effects) (e->blend == BillboardBlend::Alpha ? see : glow).push_back(e);
    // Distance along the view direction, not straight-line distance from the eye.
    auto depthOf = [&view](const BillboardEffect* e) {
        return glm::dot(e->gameObject().position() - view.eye, view.forward);
    };
    // Alpha blending mixes each quad over what is already there, so the farthest must come first.
    std::sort(see.begin(), see.end(), [&](auto* a, auto* b) { return depthOf(a) > depthOf(b); });
    alpha_.clear();
    additive_.clear();
    for (const BillboardEffect* e : see) append(*e, view, alpha_);
    for (const BillboardEffect* e : glow) append(*e, view, additive_);
    // Leaves before any OpenGL state is touched.
    if (alpha_.empty() && additive_.empty()) return 0;

    program.use();
    program.set("uViewProjection", view.viewProjection);
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    glEnable(GL_BLEND);
    // A see-through quad that wrote depth would hide later ones behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    auto drawList = [](const std::vector<Vertex>& list) {
        if (list.empty()) return;
        // Each call gives the buffer new storage, so the second list can replace the first without
        // disturbing the draw already issued.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Vertex)), list.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.size()));
    };
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawList(alpha_);
    // The destination is kept whole, so these quads can only brighten the picture.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    drawList(additive_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // 12 alpha and 18 additive vertices give 5 quads.
    return static_cast<int>((alpha_.size() + additive_.size()) / 6);
}

}  // namespace aegis::gl
