#pragma once
// The flash-bang white-out: on the image inside the flash overlay. Showing the overlay turns the
// screen white at once, holds it 0.7 s, fades it out over 0.5 s and hides the overlay again.
#include "engine/core/component.h"

namespace aegis::game {

class FlashEffectController : public Component {
public:
    void onEnable() override;

private:
    Routine fadeIn();
    Routine fadeOut();
    Routine fadeAlpha(float target, float rate);
};

}  // namespace aegis::game
