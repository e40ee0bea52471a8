#pragma once
// The open part of the screen where a dragging finger turns the view. It takes the presses that land
// on it, so nothing drawn below reacts to a look drag, yet it is no on-screen control: the touch
// controller still turns the view with fingers over it. It does nothing with the presses itself.
// While it is on screen and uncovered the mouse's look (M, the right button) turns the view; hidden
// with the HUD (pause, the end screens) or covered by a panel (the map, an advertisement), the pointer
// is free again for the buttons.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace aegis::game {

class TouchLookArea : public Component, public PointerHandler {
public:
    void update() override;
    void onDisable() override;

private:
    // Whether a press at the middle of the area would reach it.
    bool uncovered() const;
    void setOpen(bool open);

    bool open_ = false;
};

}  // namespace aegis::game
