#pragma once
// A showcase weapon on its stand: turns about its own y axis at 60 degrees a second of game time.
#include "engine/core/component.h"

namespace aegis::game {

class GunRotationcontroller : public Component {
public:
    static constexpr float degreesPerSecond = 60.0f;

    void update() override;
};

}  // namespace aegis::game
