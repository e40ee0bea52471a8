#pragma once
// The rectangle of a user-interface element, anchored in its parent's rectangle. The anchors are
// fractions of the parent (0,0 its bottom-left, 1,1 its top-right): equal anchors pin the element to a
// point, spread anchors stretch it with the parent. `sizeDelta` is what the size adds to the span of
// the anchors (for pinned anchors, the size itself), `pivot` the fraction of the element placed at
// `anchoredPosition` from the anchor point, and what it turns and scales about. Units are canvas units.
#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_layout.h"

namespace aegis {

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Where it is on the engine's screen; none when the object is not under a canvas.
    std::optional<Placement> placement() const;
    // Its size in canvas units (0,0 when not under a canvas).
    glm::vec2 size() const;
    // Its corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::optional<std::array<glm::vec2, 4>> worldCorners() const;
    // The screen rectangle that holds it.
    std::optional<UiRect> screenRect() const;

    // Sizes it to the picture of the Image on its object, pinned at its lower anchor; false (changing
    // nothing) when there is no image or the image has no picture.
    bool setNativeSize();
};

}  // namespace aegis
