/*
 * Answers questions about an element's size and place by asking the layout functions on each call,
 * keeping no result in the component, and can fit the element to its picture.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace aegis {

std::optional<Placement> RectTransform::placement() const {
    return placementOf(gameObject(), screenSizeFor(gameObject()));
}

glm::vec2 RectTransform::size() const {
    const auto p = placement();
    return p ? p->rect.size() : glm::vec2(0.0f);
}

std::optional<std::array<glm::vec2, 4>> RectTransform::worldCorners() const {
    const auto p = placement();
    if (!p) return std::nullopt;
    return p->corners();
}

std::optional<UiRect> RectTransform::screenRect() const {
    const auto p = placement();
    if (!p) return std::nullopt;
    return p->screenBounds();
}

bool RectTransform::setNativeSize() {
    const Image* image = gameObject().getComponent<Image>();
    if (!image || !image->activeSprite()) return false;
    // Equal anchors span nothing, so sizeDelta becomes the whole size: a sprite of 64 by 32 gives
    // 64 by 32 canvas units.
    anchorMax = anchorMin;
    sizeDelta = glm::vec2(image->activeSprite()->size());
    return true;
}

}  // namespace aegis
