#pragma once
// Where user-interface elements are on the screen. Each element's rectangle is anchored in its
// parent's rectangle (see RectTransform); an element without a RectTransform fills its parent. The
// object's rotation and scale turn and size the element about its pivot; its position is not used.
// Screen points are pixels, origin bottom-left, y up.
#include <array>
#include <optional>

#include <glm/glm.hpp>

namespace aegis {

class Canvas;
class GameObject;

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// An element's rectangle in its own space (the origin at its pivot, canvas units) and the map from
// that space to the screen.
struct Placement {
    UiRect rect;
    glm::mat4 toScreen{1.0f};

    // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    std::array<glm::vec2, 4> corners() const;
    UiRect screenBounds() const;
    // The point of the element's plane under a screen point; none when the element is seen edge-on
    // or scaled to nothing.
    std::optional<glm::vec2> toLocal(glm::vec2 screenPoint) const;
    bool contains(glm::vec2 screenPoint) const;
};

Placement placeCanvas(const Canvas& canvas, glm::vec2 screenSize);
Placement placeChild(const Placement& parent, const GameObject& child);

// The outermost Canvas on the object or above it, or null for an object outside any user interface.
const Canvas* rootCanvasOf(const GameObject& object);
// The object's placement, or none when it is not under a canvas.
std::optional<Placement> placementOf(const GameObject& object, glm::vec2 screenSize);
// The screen of the object's engine, or the default screen size when it has none.
glm::vec2 screenSizeFor(const GameObject& object);

}  // namespace aegis
