#pragma once
// A picture on a canvas. Its fill amount is how much of it is drawn (a loading bar, a cooldown ring),
// always within 0..1.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis {

class TypeRegistry;

class Image : public Component {
public:
    float fillAmount() const { return clampFill(fillAmount_); }
    void setFillAmount(float amount) { fillAmount_ = clampFill(amount); }

    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

private:
    friend void registerUiComponents(TypeRegistry& registry);
    // Scene data writes the field directly, so reads clamp as well; NaN counts as empty.
    static float clampFill(float amount);

    float fillAmount_ = 1.0f;
};

}  // namespace aegis
