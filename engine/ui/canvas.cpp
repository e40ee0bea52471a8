#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enabled_components.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_layout.h"

namespace aegis {

bool Canvas::hasValidReference() const {
    return std::isfinite(referenceResolution.x) && std::isfinite(referenceResolution.y) &&
           referenceResolution.x > 0.0f && referenceResolution.y > 0.0f;
}

float Canvas::scaleFactor(glm::vec2 screenSize) const {
    if (!hasValidReference() || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    // Blended in log space, so halving the width and doubling the height at 0.5 keeps the scale.
    const float match = std::isnan(matchWidthOrHeight) ? 0.0f : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::size() const { return size(screenSizeFor(gameObject())); }

void Canvas::awake() {
    if (!hasValidReference())
        Log::line("Canvas ", gameObject().path(), ": referenceResolution must be a positive size, got [",
                  referenceResolution.x, ", ", referenceResolution.y, "]; laid out unscaled");
}

void Canvas::onEnable() { enlist(*this); }

void Canvas::onDisable() { delist(*this); }

GameObject* findUiRoot(const World& world) {
    // The scene's own canvas comes before those that outlive scenes (the ad overlay), although
    // survivors stand first among the world's roots after a load.
    const Canvas* survivor = nullptr;
    for (const Canvas* canvas : enabledInWorldOrder<Canvas>(world)) {
        if (!canvas->gameObject().root().survivesLoads()) return &canvas->gameObject();
        if (!survivor) survivor = canvas;
    }
    return survivor ? &survivor->gameObject() : nullptr;
}

}  // namespace aegis
