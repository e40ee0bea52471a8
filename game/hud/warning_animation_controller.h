#pragma once
// A warning element that pulses while shown: every 0.8 s it drops to 0.6 of its size and springs
// back to full size over 0.2 s. Hidden, it stops; shown again, the first pulse is 0.8 s away.
#include "engine/core/component.h"

namespace aegis::game {

class WarningAnimationController : public Component {
public:
    static constexpr float period = 0.8f;
    static constexpr float pulseScale = 0.6f;
    static constexpr float pulseSeconds = 0.2f;

    void onEnable() override;
    void onDisable() override;
    void pulse();
};

}  // namespace aegis::game
