#pragma once
// A ceiling or wall fan: turns its object by `speed` degrees about its own z axis every frame (a step
// per frame, so it turns faster at a higher frame rate).
#include "engine/core/component.h"

namespace aegis::game {

class RotateFan : public Component {
public:
    float speed = 0.0f;

    void update() override;
};

}  // namespace aegis::game
