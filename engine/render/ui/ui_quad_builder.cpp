#include "engine/render/ui/ui_quad_builder.h"

#include <algorithm>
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

// Lets the object's running effects change the vertices the graphic just made. They see each vertex's
// own colour (the graphic's, or a text outline's) without the groups' opacity, which goes on what they leave.
void applyMeshEffects(std::span<UiVertex> made, const std::vector<MeshEffect*>& effects, float groupAlpha) {
    if (made.empty() || groupAlpha <= 0.0f) return;
    std::vector<UiEffectVertex> vertices;
    vertices.reserve(made.size());
    for (const UiVertex& vertex : made)
        vertices.push_back({vertex.position, glm::vec4(glm::vec3(vertex.color), vertex.color.a / groupAlpha)});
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
    const std::vector<PlacedGlyph> glyphs = layoutText(text.text, fonts.face(text.font), style, placement.rect);
    const auto addGlyphs = [&](glm::vec2 shift, const glm::vec4& tint) {
        for (const PlacedGlyph& glyph : glyphs) {
            auto corners = cornersOf(placement, UiRect{glyph.box.min + shift, glyph.box.max + shift});
            if (upright)
                snapToPixels(corners, glm::vec2(placement.toScreen * glm::vec4(glyph.pen + shift, 0.0f, 1.0f)));
            mesh.addQuad(nullptr, corners, glyph.uv, tint);
        }
    };
    // The outline is the letters drawn eight times around their place in its colour, then the letters over them.
    const float rim = std::isfinite(text.outlineWidth) ? std::clamp(text.outlineWidth, 0.0f, 8.0f) : 0.0f;
    if (text.outlineColor.a > 0.0f && rim > 0.0f) {
        const glm::vec4 rimColor{glm::vec3(text.outlineColor), text.outlineColor.a * color.a};
        for (int i = 0; i < 8; ++i) {
            const float turn = static_cast<float>(i) * 0.25f * 3.14159265f;
            addGlyphs(glm::vec2(std::cos(turn), std::sin(turn)) * rim, rimColor);
        }
    }
    addGlyphs(glm::vec2(0.0f), color);
}

void buildUiMesh(const World& world, glm::vec2 screenSize, const FontAtlas& fonts, UiMesh& mesh) {
    mesh.clear();
    const UvRect white = fonts.whiteUv();
    forEachElementInDrawOrder(world, screenSize,
                              [&](GameObject& element, const Placement& placement, const GroupState& groups) {
                                  if (groups.alpha <= 0.0f) return;
                                  const std::vector<MeshEffect*> effects = element.getComponents<MeshEffect>();
                                  for (const Graphic* graphic : element.getComponents<Graphic>()) {
                                      const std::size_t first = mesh.vertices().size();
                                      if (const auto* image = dynamic_cast<const Image*>(graphic))
                                          addImage(mesh, *image, placement, groups.alpha, white);
                                      else if (const auto* text = dynamic_cast<const Text*>(graphic))
                                          addText(mesh, *text, placement, groups.alpha, fonts);
                                      if (!effects.empty())
                                          applyMeshEffects(mesh.verticesFrom(first), effects, groups.alpha);
                                  }
                              });
}

}  // namespace aegis
