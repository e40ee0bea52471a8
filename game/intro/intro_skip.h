#pragma once
// Lets the player leave the intro with one key: Escape, Space or Return runs `onSkip` (in the intro
// scenes, the start button's call that opens the menu), once. The on-screen SKIP button calls the
// same operation for a tap or a click.
#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace aegis::game {

class IntroSkip : public Component {
public:
    UiEvent<> onSkip;

    void start() override;
    void update() override;

private:
    bool skipped_ = false;
};

}  // namespace aegis::game
