#pragma once
// A line of text on a canvas: labels, counters, messages. Labels let presses through to what lies
// below unless `raycastTarget` is set, so a caption never steals a button's press.
#include <array>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace aegis {

// Where the text sits in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// As scene data names the values, in order.
inline constexpr std::array<std::string_view, 9> textAlignmentNames{"upperLeft",  "upperCenter",  "upperRight",
                                                                    "middleLeft", "middleCenter", "middleRight",
                                                                    "lowerLeft",  "lowerCenter",  "lowerRight"};

class Text : public Graphic {
public:
    Text() {
        color = {0.0f, 0.0f, 0.0f, 1.0f};
        raycastTarget = false;
    }

    std::string text;
    std::string font = "DejaVuSans";  // the font's asset name, resolved by the renderer
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Lines too wide for the rectangle break at spaces; a single word too wide runs past it.
    bool wrap = true;
    // A rim drawn under the letters so a label reads on a bright sky and a dark wall alike; an
    // alpha of 0 draws none. The width is in canvas units.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 1.5f;
};

}  // namespace aegis
