#pragma once
// Copies of a template laid out in rows: copy `index` sits `spacing` apart from the template's own
// place, `columns` to a row, rows going down the screen.
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace aegis::game {

inline void placeInGrid(GameObject& copy, const GameObject& original, int index, int columns, glm::vec2 spacing) {
    auto* rect = copy.getComponent<RectTransform>();
    const auto* origin = original.getComponent<RectTransform>();
    if (!rect || !origin) return;
    const int perRow = columns > 0 ? columns : 1;
    rect->anchoredPosition = origin->anchoredPosition + glm::vec2(spacing.x * static_cast<float>(index % perRow),
                                                                  -spacing.y * static_cast<float>(index / perRow));
}

}  // namespace aegis::game
