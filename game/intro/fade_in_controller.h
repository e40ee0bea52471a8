#pragma once
// The intro's fade to black, on the full-screen image of the fader: each time it is enabled the
// image turns black and transparent, then darkens to opaque over about 1.33 s of game time.
#include "engine/core/component.h"

namespace aegis::game {

class Fade_InController : public Component {
public:
    static constexpr float opacityPerSecond = 0.75f;

    void onEnable() override;
    void update() override;
};

}  // namespace aegis::game
