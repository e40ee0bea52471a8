#include "game/state/intro_scene_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/state/scene_names.h"

namespace aegis::game {

void IntroSceneController::startGameOnClick() {
    // The screen only covers the wait; without one the menu still opens.
    if (loadingScreen)
        loadingScreen->setActive(true);
    else
        Log::line("IntroSceneController: no loadingScreen is set");
    engine().scenes().loadScene(scenes::mainMenu);
}

}  // namespace aegis::game
