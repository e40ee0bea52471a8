#pragma once
// The HUD's way to the player: a component on the object tagged "Player", or null when there is none.
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace aegis::game {

template <class T>
T* playerComponent(const World& world) {
    GameObject* player = world.findWithTag("Player");
    return player ? player->getComponent<T>() : nullptr;
}

}  // namespace aegis::game
