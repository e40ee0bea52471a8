#include "engine/render/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace aegis {
namespace {

// A piece given in the rectangle's unit square (0,0 bottom-left), mapped onto the rectangle and
// its texture coordinates (whose v runs downwards).
FillPiece mapped(const UiRect& rect, const UvRect& uv, const std::array<glm::vec2, 4>& unit) {
    FillPiece piece;
    for (std::size_t i = 0; i < 4; ++i) {
        piece.corners[i] = rect.min + unit[i] * rect.size();
        piece.uvs[i] = {uv.min.x + unit[i].x * (uv.max.x - uv.min.x), uv.max.y - unit[i].y * (uv.max.y - uv.min.y)};
    }
    return piece;
}

// A quarter turn clockwise about the centre of the unit square.
glm::vec2 quarterTurn(glm::vec2 fromCentre) { return {fromCentre.y, -fromCentre.x}; }

std::vector<FillPiece> radialPieces(const UiRect& rect, const UvRect& uv, float amount) {
    std::vector<FillPiece> pieces;
    const glm::vec2 centre{0.5f};
    // The first quarter, from twelve to three o'clock, seen from the centre; the others are it turned.
    glm::vec2 start{0.0f, 0.5f}, corner{0.5f, 0.5f}, end{0.5f, 0.0f};
    for (int quarter = 0; quarter < 4 && amount > 0.0f; ++quarter) {
        const float part = std::min(amount * 4.0f - static_cast<float>(quarter), 1.0f);
        if (part <= 0.0f) break;
        std::array<glm::vec2, 4> unit{centre, centre + start, centre + corner, centre + end};
        if (part < 1.0f) {
            // Where the edge of the fill leaves the square, first along the start side, then the next.
            const float angle = part * std::numbers::pi_v<float> * 0.5f;
            const float along = std::tan(angle);
            const glm::vec2 side = corner - start;  // from the start point to the corner, half a side long
            const glm::vec2 down = end - corner;
            if (along <= 1.0f) {
                const glm::vec2 edge = centre + start + side * along;
                unit = {centre, centre + start, edge, edge};
            } else {
                unit[3] = centre + corner + down * (1.0f - 1.0f / along);
            }
        }
        pieces.push_back(mapped(rect, uv, unit));
        start = quarterTurn(start);
        corner = quarterTurn(corner);
        end = quarterTurn(end);
    }
    return pieces;
}

}  // namespace

std::vector<FillPiece> fillPieces(const UiRect& rect, const UvRect& uv, FillMethod method, float amount) {
    if (!(amount > 0.0f)) return {};
    amount = std::min(amount, 1.0f);
    switch (method) {
    case FillMethod::Horizontal:
        return {mapped(rect, uv, {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(amount, 1), glm::vec2(amount, 0)})};
    case FillMethod::Vertical:
        return {mapped(rect, uv, {glm::vec2(0, 0), glm::vec2(0, amount), glm::vec2(1, amount), glm::vec2(1, 0)})};
    case FillMethod::Radial360: return radialPieces(rect, uv, amount);
    }
    return {};
}

}  // namespace aegis
