#pragma once
// The start-up scene's component: opens the first scene of the game, directly or behind a loading bar.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/core/world.h"
#include "game/state/scene_names.h"

namespace aegis::game {

class Initializer : public Component {
public:
    Ref<GameObject> loadingBarParent;
    std::shared_ptr<const Prefab> loadingBarTemplate;  // its root carries a Loading
    std::string YourFirstGameLevelName{scenes::mainMenu};
    // The intro cutscene, opened instead of the first scene until it has been played once (stored
    // "Animation" = "Played"); empty for none.
    std::string introSceneName;

    // On creation the intro, or the first scene, replaces this one.
    void awake() override;

    void goToMainMenu();
    // Puts a loading bar under `loadingBarParent` and loads the first scene asynchronously behind it.
    void HidePreloader();
};

}  // namespace aegis::game
