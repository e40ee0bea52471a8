#pragma once
// A water pipe of a hostage level that the player's shots (or a blast) break: any hit asks the
// mission to break the pipes, which it does once and only after the room has caught fire.
#include "engine/core/component.h"
#include "game/player/shot.h"

namespace aegis::game {

class BreakablePipe : public Component, public ShotReceiver {
public:
    void receiveShot(const Shot& shot) override;
};

}  // namespace aegis::game
