#pragma once
// The part of a filled image that shows, as quads in the element's own units with a texture
// coordinate at each corner. Horizontal fills grow from the left, vertical ones from the bottom,
// radial ones clockwise from twelve o'clock around the centre (a cooldown ring). The picture is
// cut with the rectangle, never squeezed.
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ui/ui_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"

namespace aegis {

// Corners in the order of UiMesh::addQuad; a piece of a radial fill may repeat its last corner.
struct FillPiece {
    std::array<glm::vec2, 4> corners;
    std::array<glm::vec2, 4> uvs;
};

// Nothing for an amount of 0 or less; the whole rectangle from 1 up.
std::vector<FillPiece> fillPieces(const UiRect& rect, const UvRect& uv, FillMethod method, float amount);

}  // namespace aegis
