#pragma once
// The start button at the end of the intro: shows the loading screen and opens the menu.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class IntroSceneController : public Component {
public:
    Ref<GameObject> loadingScreen;

    void startGameOnClick();
};

}  // namespace aegis::game
