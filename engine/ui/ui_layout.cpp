/*
 * Computes where elements lie by walking from the root canvas down to the object. placeCanvas
 * gives the starting rectangle and scale, and placeChild derives each further placement from its
 * parent's. Placement then maps both ways: corners and screenBounds go to the screen, toLocal and
 * contains come back from it. Nothing is cached, so a result holds only until something in the
 * chain changes.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace aegis {
namespace {

// The w of 1 makes the matrix's translation apply; the resulting depth is dropped.
glm::vec2 project(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }

// An element without a RectTransform stretches over its parent.
struct Layout {
    glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
};

Layout layoutOf(const GameObject& object) {
    const RectTransform* rt = object.getComponent<RectTransform>();
    if (!rt) return {};
    return {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
}

}  // namespace

std::array<glm::vec2, 4> Placement::corners() const {
    return {project(toScreen, rect.min), project(toScreen, {rect.min.x, rect.max.y}), project(toScreen, rect.max),
            project(toScreen, {rect.max.x, rect.min.y})};
}

UiRect Placement::screenBounds() const {
    const auto c = corners();
    // Starts from a real corner, since a zero rectangle would pull the screen's origin into the
    // bounds.
    UiRect bounds{c[0], c[0]};
    for (const auto& p : c) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

std::optional<glm::vec2> Placement::toLocal(glm::vec2 screenPoint) const {
    // The element's plane seen straight on: the 2D part of the map, inverted.
    const glm::mat2 axes{glm::vec2(toScreen[0]), glm::vec2(toScreen[1])};
    const float det = glm::determinant(axes);
    // The determinant is the factor by which the map scales area, so near zero the plane has
    // collapsed to a line or point and has no inverse.
    if (!std::isfinite(det) || std::fabs(det) < 1e-9f) return std::nullopt;
    return glm::inverse(axes) * (screenPoint - glm::vec2(toScreen[3]));
}

bool Placement::contains(glm::vec2 screenPoint) const {
    const auto local = toLocal(screenPoint);
    return local && rect.contains(*local);
}

Placement placeCanvas(const Canvas& canvas, glm::vec2 screenSize) {
    const float scale = canvas.scaleFactor(screenSize);
    Placement p;
    // Dividing by the scale gives canvas units: a 1920 by 1080 screen at scale 2 is a 960 by 540
    // canvas, which toScreen doubles back to pixels.
    p.rect = {glm::vec2(0.0f), screenSize / scale};
    p.toScreen = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    return p;
}

Placement placeChild(const Placement& parent, const GameObject& child) {
    const Layout layout = layoutOf(child);
    const glm::vec2 parentSize = parent.rect.size();
    const glm::vec2 lowAnchor = parent.rect.min + layout.anchorMin * parentSize;
    const glm::vec2 highAnchor = parent.rect.min + layout.anchorMax * parentSize;
    // sizeDelta adds to the span between the anchors. In a parent 200 wide, anchors 0 and 1 with
    // -20 give 180, while both anchors at 0.5 with 100 give 100.
    const glm::vec2 size = highAnchor - lowAnchor + layout.sizeDelta;
    const glm::vec2 pivotAt = lowAnchor + (highAnchor - lowAnchor) * layout.pivot + layout.anchoredPosition;

    Placement p;
    p.rect = {-layout.pivot * size, (glm::vec2(1.0f) - layout.pivot) * size};
    // Applied right to left: scale and rotation act about the origin, which is the pivot, before
    // the move to pivotAt and the parent's map. Another order would swing the element about the
    // wrong point.
    p.toScreen = glm::translate(parent.toScreen, glm::vec3(pivotAt, 0.0f)) * glm::mat4_cast(child.localRotation()) *
                 glm::scale(glm::mat4(1.0f), child.localScale());
    return p;
}

const Canvas* rootCanvasOf(const GameObject& object) {
    const Canvas* root = nullptr;
    // Does not stop at the first canvas, so the last one found is the outermost; a nested canvas
    // is placed like any other child.
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>()) root = c;
    return root;
}

std::optional<Placement> placementOf(const GameObject& object, glm::vec2 screenSize) {
    const Canvas* canvas = rootCanvasOf(object);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o != &canvas->gameObject(); o = o->parent()) chain.push_back(o);
    Placement placement = placeCanvas(*canvas, screenSize);
    // The chain was gathered upwards, so it is walked in reverse to have each parent placed before
    // its child. For the canvas's own object it is empty and the canvas placement is returned.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) placement = placeChild(placement, **it);
    return placement;
}

glm::vec2 screenSizeFor(const GameObject& object) {
    const World* world = object.world();
    const Engine* engine = world ? world->engine() : nullptr;
    const Screen* screen = engine ? engine->service<Screen>() : nullptr;
    return screen ? screen->size() : Screen().size();
}

}  // namespace aegis
