#pragma once
// The open part of the screen where a dragging finger turns the view. It takes the presses that land
// on it, so nothing drawn below reacts to a look drag, yet it is no on-screen control: the touch
// controller still turns the view with fingers over it. It does nothing with the presses itself.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace aegis::game {

class TouchLookArea : public Component, public PointerHandler {
public:
    std::string typeName() const override { return "TouchLookArea"; }
};

}  // namespace aegis::game
