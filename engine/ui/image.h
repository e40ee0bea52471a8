#pragma once
// A picture on a canvas. Its fill amount is how much of a filled image is drawn (a loading bar, a
// cooldown ring), always within 0..1.
#include <array>
#include <memory>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace aegis {

class TypeRegistry;

enum class ImageType { Simple, Filled };
// Each enumeration's values as scene data names them, in order.
inline constexpr std::array<std::string_view, 2> imageTypeNames{"simple", "filled"};

// How a filled image grows: from the left, from the bottom, or clockwise from twelve o'clock.
enum class FillMethod { Horizontal, Vertical, Radial360 };
inline constexpr std::array<std::string_view, 3> fillMethodNames{"horizontal", "vertical", "radial360"};

class Image : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    // Shown instead of `sprite` while set: a button's pressed or disabled look.
    std::shared_ptr<const Sprite> overrideSprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;

    const std::shared_ptr<const Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

    float fillAmount() const { return clampFill(fillAmount_); }
    void setFillAmount(float amount) { fillAmount_ = clampFill(amount); }

private:
    friend void registerUiComponents(TypeRegistry& registry);
    // Scene data writes the field directly, so reads clamp as well; NaN counts as empty.
    static float clampFill(float amount);

    float fillAmount_ = 1.0f;
};

}  // namespace aegis
