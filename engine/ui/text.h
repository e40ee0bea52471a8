#pragma once
// A line of text on a canvas: labels, counters, messages.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis {

class Text : public Component {
public:
    std::string text;
    int fontSize = 14;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace aegis
