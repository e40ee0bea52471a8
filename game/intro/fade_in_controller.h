#pragma once
// The intro's fade to black, on the full-screen image of the fader: each time it is enabled the
// image turns black and transparent, then darkens to opaque over about 1.33 s of game time.
#include "engine/core/component.h"

namespace aegis::game {

class Fade_InController : public Component {
public:
    static constexpr float opacityPerSecond = 0.75f;
    // Stand-in fade from black, 2 s to transparent, run by `Anim_Changer::Fade_Out` only while the
    // fader carries no FadeOutController. It runs on this component so that it outlives the shot that
    // asked for it; enabling the fade to black stops it.
    static constexpr float standInClearPerSecond = 0.5f;

    void onEnable() override;
    void update() override;
    std::string typeName() const override { return "Fade_InController"; }

    void fadeFromBlackStandIn();

private:
    Routine clearFromBlack();
};

}  // namespace aegis::game
