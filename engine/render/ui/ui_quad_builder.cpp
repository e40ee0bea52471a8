#include "engine/render/ui/ui_quad_builder.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/ui/image_fill.h"
#include "engine/render/ui/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"

namespace aegis {
namespace {

glm::vec4 drawnColor(const Graphic& graphic, float groupAlpha) {
    return {glm::vec3(graphic.color), graphic.color.a * groupAlpha};
}

bool shows(const Graphic& graphic, float groupAlpha) {
    return graphic.isActiveAndEnabled() && graphic.color.a * groupAlpha > 0.0f;
}

std::array<glm::vec2, 4> cornersOf(const Placement& placement, const UiRect& rect) {
    return Placement{rect, placement.toScreen}.corners();
}

// Neither turned nor sheared: its glyphs can sit on whole pixels.
bool isUpright(const Placement& placement) {
    return placement.toScreen[0][1] == 0.0f && placement.toScreen[1][0] == 0.0f;
}

// Glyph pictures are packed with whole-pixel offsets from the pen: a pen on a whole pixel keeps
// them on the pixel grid, so labels are not blurred by filtering between texels.
void snapToPixels(std::array<glm::vec2, 4>& corners, glm::vec2 pen) {
    const glm::vec2 shift = glm::round(pen) - pen;
    for (glm::vec2& corner : corners) corner += shift;
}

// Lets the object's running effects change the vertices the graphic just made. They see the graphic's
// own colour; the groups' opacity goes on what they leave.
void applyMeshEffects(std::span<UiVertex> made, const std::vector<MeshEffect*>& effects, const Graphic& graphic,
                      float groupAlpha) {
    if (made.empty()) return;
    std::vector<UiEffectVertex> vertices;
    vertices.reserve(made.size());
    for (const UiVertex& vertex : made) vertices.push_back({vertex.position, graphic.color});
    for (const MeshEffect* effect : effects)
        if (effect->isActiveAndEnabled()) effect->modifyMesh(vertices);
    for (std::size_t i = 0; i < made.size(); ++i)
        made[i].color = {glm::vec3(vertices[i].color), vertices[i].color.a * groupAlpha};
}

}  // namespace

float pixelsPerUnit(const Placement& placement) {
    const glm::mat2 axes{glm::vec2(placement.toScreen[0]), glm::vec2(placement.toScreen[1])};
    return std::sqrt(std::fabs(glm::determinant(axes)));
}

void addImage(UiMesh& mesh, const Image& image, const Placement& placement, float groupAlpha, const UvRect& white) {
    if (!shows(image, groupAlpha)) return;
    const auto& sprite = image.activeSprite();
    const UvRect uv = sprite ? UvRect{} : white;
    const glm::vec4 color = drawnColor(image, groupAlpha);
    if (image.type != ImageType::Filled) {
        mesh.addQuad(sprite, cornersOf(placement, placement.rect), uv, color);
        return;
    }
    // Image has no choice of fill method: its fills run from the left.
    for (FillPiece& piece : fillPieces(placement.rect, uv, image.fillMethod, image.fillAmount())) {
        for (glm::vec2& corner : piece.corners) corner = glm::vec2(placement.toScreen * glm::vec4(corner, 0.0f, 1.0f));
        mesh.addQuad(sprite, piece.corners, piece.uvs, color);
    }
}

void addText(UiMesh& mesh, const Text& text, const Placement& placement, float groupAlpha, const FontAtlas& fonts) {
    if (text.text.empty() || !shows(text, groupAlpha)) return;
    TextStyle style{static_cast<float>(text.fontSize), text.alignment, pixelsPerUnit(placement)};
    if (text.wrap) style.wrapWidth = placement.rect.size().x;
    const glm::vec4 color = drawnColor(text, groupAlpha);
    const bool upright = isUpright(placement);
    for (const PlacedGlyph& glyph : layoutText(text.text, fonts.face(text.font), style, placement.rect)) {
        auto corners = cornersOf(placement, glyph.box);
        if (upright) snapToPixels(corners, glm::vec2(placement.toScreen * glm::vec4(glyph.pen, 0.0f, 1.0f)));
        mesh.addQuad(nullptr, corners, glyph.uv, color);
    }
}

void buildUiMesh(const World& world, glm::vec2 screenSize, const FontAtlas& fonts, UiMesh& mesh) {
    mesh.clear();
    const UvRect white = fonts.whiteUv();
    forEachElementInDrawOrder(world, screenSize, [&](GameObject& element, const Placement& placement,
                                                     const GroupState& groups) {
        if (groups.alpha <= 0.0f) return;
        const std::vector<MeshEffect*> effects = element.getComponents<MeshEffect>();
        for (const Graphic* graphic : element.getComponents<Graphic>()) {
            const std::size_t first = mesh.vertices().size();
            if (const auto* image = dynamic_cast<const Image*>(graphic))
                addImage(mesh, *image, placement, groups.alpha, white);
            else if (const auto* text = dynamic_cast<const Text*>(graphic))
                addText(mesh, *text, placement, groups.alpha, fonts);
            if (!effects.empty()) applyMeshEffects(mesh.verticesFrom(first), effects, *graphic, groups.alpha);
        }
    });
}

}  // namespace aegis
