/*
 * Chooses the scene that follows start-up. Waking leads to the intro or to goToMainMenu;
 * HidePreloader is a separate route that hands the load to a Loading on a bar it creates.
 */
#include "game/state/initializer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/state/game_configuration.h"
#include "game/state/loading.h"

namespace aegis::game {

void Initializer::awake() {
    // A key never written reads as "null", which differs from "Played", so a first run counts as
    // not played.
    const bool introPlayed = GameConfiguration::GetStringGameKeyValue(GameConfiguration::introPlayedKey) ==
                             GameConfiguration::introPlayedValue;
    if (!introSceneName.empty() && !introPlayed) {
        if (engine().scenes().loadScene(introSceneName)) return;
        Log::line("Initializer: the intro '", introSceneName, "' did not load; opening ", YourFirstGameLevelName);
    }
    goToMainMenu();
}

void Initializer::goToMainMenu() { engine().scenes().loadScene(YourFirstGameLevelName); }

void Initializer::HidePreloader() {
    if (!loadingBarTemplate) {
        Log::line("Initializer: no loadingBarTemplate is set; no loading bar is shown");
        return;
    }
    // The bar is what the player sees; without its parent it still shows, at the root.
    if (!loadingBarParent) Log::line("Initializer: no loadingBarParent is set; the loading bar is placed at the root");
    GameObject* bar = world().instantiate(*loadingBarTemplate, loadingBarParent.get(), false);
    if (!bar) return;
    Loading* loading = bar->getComponent<Loading>();
    if (!loading) {
        Log::line("Initializer: loading bar '", loadingBarTemplate->name(), "' carries no Loading");
        // Without a Loading nothing would fill or remove the bar, so it is taken away and no load
        // starts.
        world().destroy(*bar);
        return;
    }
    // From here Loading::update follows the load and destroys the bar when it ends.
    loading->levelName(YourFirstGameLevelName);
}

}  // namespace aegis::game
