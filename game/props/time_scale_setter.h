#pragma once
// Put in a scene that must start with the clock running (the menu after a paused or finished
// mission): sets the time scale to 1 when it wakes.
#include "engine/core/component.h"

namespace aegis::game {

class TimeScaleSetter : public Component {
public:
    void awake() override;
};

}  // namespace aegis::game
