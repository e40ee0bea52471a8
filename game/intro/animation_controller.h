#pragma once
// Starts the intro: shows the first shot and notes in the settings that the intro has been played
// ("Animation" = "Played"), so the next start goes straight to the menu.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class Animation_Controller : public Component {
public:
    Ref<GameObject> Anim1;

    void awake() override;
};

}  // namespace aegis::game
