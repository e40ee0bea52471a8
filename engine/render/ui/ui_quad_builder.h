#pragma once
// Turns the shown user interface into quads, in draw order. Nothing is built for what would not
// show: inactive objects, disabled graphics, graphics or groups at opacity 0, empty fills and labels.
#include <glm/glm.hpp>

#include "engine/render/ui/font_atlas.h"
#include "engine/render/ui/ui_mesh.h"
#include "engine/ui/ui_layout.h"

namespace aegis {

class Image;
class Text;
class World;

// Screen pixels per unit of the element (the square root of its map's area scale).
float pixelsPerUnit(const Placement& placement);

// A filled image shows the left `fillAmount` of its rectangle and of its picture (see image_fill.h).
void addImage(UiMesh& mesh, const Image& image, const Placement& placement, float groupAlpha, const UvRect& white);
void addText(UiMesh& mesh, const Text& text, const Placement& placement, float groupAlpha, const FontAtlas& fonts);

// Replaces `mesh` with the quads of every running canvas on a screen of that size.
void buildUiMesh(const World& world, glm::vec2 screenSize, const FontAtlas& fonts, UiMesh& mesh);

}  // namespace aegis
