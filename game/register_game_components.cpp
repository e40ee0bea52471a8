/*
 * Fills the type registry in one call: the per-area functions add their own groups, and the
 * components of game/state are added here directly. Each add ties a name to a type, and the
 * chained calls expose its members, fields as data and operations as functions to call. The names
 * are strings separate from the C++ members, so renaming a member does not rename it in scene
 * data, while changing a string breaks the data that uses it.
 */
#include "game/register_game_components.h"

#include "engine/data/type_registry.h"
#include "game/ads/register_ads_components.h"
#include "game/enemies/terrorist/register_terrorist_components.h"
#include "game/enemies/scripted/register_scripted_enemies.h"
#include "game/hud/register_hud_components.h"
#include "game/hud/register_screen_effects.h"
#include "game/menu/register_menu_components.h"
#include "game/intro/register_intro_components.h"
#include "game/mission/register_mission_components.h"
#include "game/player/enemies/register_package_enemies.h"
#include "game/player/register_player_components.h"
#include "game/props/register_props_components.h"
#include "game/sound/register_sound_components.h"
#include "game/state/game_configuration.h"
#include "game/state/initializer.h"
#include "game/state/intro_scene_controller.h"
#include "game/state/loading.h"
#include "game/state/ui_loading.h"

namespace aegis::game {

void registerGameComponents(aegis::TypeRegistry& registry, aegis::AssetRegistry& assets) {
    // The player and menu groups are the two that also need the asset registry; the rest take the
    // type registry alone.
    registerPlayerComponents(registry, assets);
    registerPackageEnemyComponents(registry);
    registerTerroristComponents(registry);
    registerScriptedEnemyComponents(registry);
    registerMissionComponents(registry);
    registerHudComponents(registry);
    registerScreenEffectComponents(registry);
    registerMenuComponents(registry, assets);
    // Nothing is chained on: its work in a scene happens in awake, and its other functions are
    // static.
    registry.add<GameConfiguration>("GameConfiguration");
    // The two operations are alternative ways to the same scene: goToMainMenu loads it directly,
    // while HidePreloader, despite its name, puts up a loading bar first.
    registry.add<Initializer>("Initializer")
        .field("loadingBarParent", &Initializer::loadingBarParent)
        .field("loadingBarTemplate", &Initializer::loadingBarTemplate)
        .field("YourFirstGameLevelName", &Initializer::YourFirstGameLevelName)
        .field("introSceneName", &Initializer::introSceneName)
        .operation("goToMainMenu", &Initializer::goToMainMenu)
        .operation("HidePreloader", &Initializer::HidePreloader);
    // Operations are looked up by name, so the two overloads go by two names.
    registry.add<Loading>("Loading")
        .field("bar", &Loading::bar)
        .operation("levelName", static_cast<void (Loading::*)(const std::string&)>(&Loading::levelName))
        .operation("levelNameByIndex", static_cast<void (Loading::*)(int)>(&Loading::levelName));
    registry.add<UILoading>("UILoading")
        .field("img_Loading", &UILoading::img_Loading)
        .operation("Init", &UILoading::Init)
        .operation("LoadScene", &UILoading::LoadScene);
    // loadingScreen may stay unset, as startGameOnClick opens the menu either way.
    registry.add<IntroSceneController>("IntroSceneController")
        .field("loadingScreen", &IntroSceneController::loadingScreen)
        .operation("startGameOnClick", &IntroSceneController::startGameOnClick);
    registerAdsComponents(registry);
    registerIntroComponents(registry);
    registerPropsComponents(registry);
    registerSoundComponents(registry);
}

}  // namespace aegis::game
