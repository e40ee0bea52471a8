#pragma once
// Spins a menu decoration about one of its own axes by `speed` degrees every frame.
#include <cstdint>

#include "engine/core/component.h"

namespace aegis::game {

enum class Axis : std::int32_t { X_axis = 0, Y_axis = 1, Z_axis = 2 };

class Rotate : public Component {
public:
    Axis axis = Axis::Y_axis;
    float speed = 0.0f;  // degrees a frame, whatever the frame time

    void update() override;
};

}  // namespace aegis::game
