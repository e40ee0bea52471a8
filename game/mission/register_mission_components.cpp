/*
 * Binds seven mission component types to the names the registry knows them by, and members of five
 * of them to names of their own. Each chain starts with the type's name, then pairs a string with
 * a member pointer, for data through field and for methods through operation. The string and the
 * pointer are separate: the compiler checks that the member exists but not that the string matches
 * it, so renaming a member leaves its registered name as it was until the string is changed too.
 * Private state, such as the running countdown of TimerController, is left out.
 */
#include "game/mission/register_mission_components.h"

#include "engine/anim/animator.h"
#include "engine/data/type_registry.h"
#include "engine/ui/text.h"
#include "game/mission/bomb_collision_controller.h"
#include "game/mission/breakable_pipe.h"
#include "game/mission/game_controller.h"
#include "game/mission/hostage_level_controller.h"
#include "game/mission/level_controller.h"
#include "game/mission/player_trigger_controller.h"
#include "game/mission/timer_controller.h"
#include "game/player/player_movement.h"

namespace aegis::game {

// Changes nothing but the registry passed in, and creates no component itself. A member added to
// one of these classes stays unknown to the registry until a line for it is added to that class's
// chain.
void registerMissionComponents(TypeRegistry& registry) {
    // The strings repeat the members' exact spelling and case, as in "isSaperatelyTriggered" and
    // "NoMap", so a tidied spelling here would be a different name. Not every method that other
    // components use is listed: PlayerTriggerController calls playerEnterInRange and
    // activateCertainEnemies directly in C++, while enablePlantBomb is both called that way and
    // registered. Its exit handler also reads gc, and does nothing when that is empty.
    registry.add<LevelController>("LevelController")
        .field("startRotationAngles", &LevelController::startRotationAngles)
        .field("enemies", &LevelController::enemies)
        .field("allEnemiesActive", &LevelController::allEnemiesActive)
        .field("missionDetails", &LevelController::missionDetails)
        .field("enemiesKilled", &LevelController::enemiesKilled)
        .field("gc", &LevelController::gc)
        .field("activationTrigger", &LevelController::activationTrigger)
        .field("hintText", &LevelController::hintText)
        .field("plantedBomb", &LevelController::plantedBomb)
        .field("bombParticles", &LevelController::bombParticles)
        .field("isSaperatelyTriggered", &LevelController::isSaperatelyTriggered)
        .field("totalEnemiesCount", &LevelController::totalEnemiesCount)
        .field("levelEnemies", &LevelController::levelEnemies)
        .field("playerPoints", &LevelController::playerPoints)
        .field("playerIndexWise", &LevelController::playerIndexWise)
        .field("inputController", &LevelController::inputController)
        .field("playerStartingPosition", &LevelController::playerStartingPosition)
        .field("NoMap", &LevelController::NoMap)
        .field("GrenadesValue", &LevelController::GrenadesValue)
        .field("FlashbangsValue", &LevelController::FlashbangsValue)
        .operation("ChangePlayerPosition", &LevelController::ChangePlayerPosition)
        .operation("enablePlantBomb", &LevelController::enablePlantBomb)
        .operation("pickupBomb", &LevelController::pickupBomb)
        .operation("AlertEnemies", &LevelController::AlertEnemies)
        .operation("WaitToCallNext", &LevelController::WaitToCallNext);

    // "enablePlantBomb" and "ChangePlayerPosition" are registered for LevelController as well;
    // each pair points into its own class, so one string leads to two different methods depending
    // on the type it is looked up in. Some operations here also have direct C++ callers:
    // TimerController runs detotanteBomb or hostagesBurnt at expiry, and PlayerTriggerController
    // runs leavePlantZone when the player walks out. A change to one of those must suit both
    // routes.
    registry.add<GameController>("GameController")
        .field("weapons", &GameController::weapons)
        .field("playerWeapons", &GameController::playerWeapons)
        .field("input", &GameController::input)
        .field("playerInput", &GameController::playerInput)
        .field("level", &GameController::level)
        .field("mainPlayer", &GameController::mainPlayer)
        .field("playerBody", &GameController::playerBody)
        .field("ui", &GameController::ui)
        .field("levels", &GameController::levels)
        .field("falseEffectObj", &GameController::falseEffectObj)
        .field("music", &GameController::music)
        .field("deathClips", &GameController::deathClips)
        .field("allMiniMaps", &GameController::allMiniMaps)
        .field("noMap", &GameController::noMap)
        .field("mapBtn", &GameController::mapBtn)
        .field("noMapBtn", &GameController::noMapBtn)
        .field("shootBtn", &GameController::shootBtn)
        .field("flashSound", &GameController::flashSound)
        .field("playerCharacter", &GameController::playerCharacter)
        .field("isIconOnMapCreated", &GameController::isIconOnMapCreated)
        .operation("updateAmmoInfo", &GameController::updateAmmoInfo)
        .operation("startMissionOnClick", &GameController::startMissionOnClick)
        .operation("setMissionCompleted", &GameController::setMissionCompleted)
        .operation("setGameOver", &GameController::setGameOver)
        .operation("freezeGame", &GameController::freezeGame)
        .operation("AddHeadShot", &GameController::AddHeadShot)
        .operation("showFlashEffect", &GameController::showFlashEffect)
        .operation("pauseGameOnClick", &GameController::pauseGameOnClick)
        .operation("resumeGameOnclick", &GameController::resumeGameOnclick)
        .operation("showHintOnClick", &GameController::showHintOnClick)
        .operation("hintGotItOnClick", &GameController::hintGotItOnClick)
        .operation("doubleRewardOnClick", &GameController::doubleRewardOnClick)
        .operation("creaateIconOnMap", &GameController::creaateIconOnMap)
        .operation("onFireBtnDown", &GameController::onFireBtnDown)
        .operation("onFireBtnUp", &GameController::onFireBtnUp)
        .operation("reloadWeapon", &GameController::reloadWeapon)
        .operation("stopReload", &GameController::stopReload)
        .operation("Zooming", &GameController::Zooming)
        .operation("Crouch", &GameController::Crouch)
        .operation("Jump", &GameController::Jump)
        .operation("selectMainGun", &GameController::selectMainGun)
        .operation("throughGrenade", &GameController::throughGrenade)
        .operation("ShowGun", &GameController::ShowGun)
        .operation("selectBomb", &GameController::selectBomb)
        .operation("CustomFlashBang", &GameController::CustomFlashBang)
        .operation("showBombBtn", &GameController::showBombBtn)
        .operation("enablePlantBomb", &GameController::enablePlantBomb)
        .operation("leavePlantZone", &GameController::leavePlantZone)
        .operation("plantBombOnClick", &GameController::plantBombOnClick)
        .operation("ChangePlayerPosition", &GameController::ChangePlayerPosition)
        .operation("detotanteBomb", &GameController::detotanteBomb)
        .operation("clearBombLevel", &GameController::clearBombLevel)
        .operation("takePlayerInput", &GameController::takePlayerInput)
        .operation("showHintMenu", &GameController::showHintMenu)
        .operation("hitPipe", &GameController::hitPipe)
        .operation("setHostageLevelCompleted", &GameController::setHostageLevelCompleted)
        .operation("hostagesBurnt", &GameController::hostagesBurnt);

    // The three flags are tested in the order listed and the first one set decides what entering
    // does; with none set, the level's playerEnterInRange runs. With isPlantBombLevel and
    // isSpecialTrigger both true, for example, entering enables the plant zone and
    // enemiesToActivate is never read. Leaving the volume looks at isPlantBombLevel alone.
    registry.add<PlayerTriggerController>("PlayerTriggerController")
        .field("isHostageLevel", &PlayerTriggerController::isHostageLevel)
        .field("isPlantBombLevel", &PlayerTriggerController::isPlantBombLevel)
        .field("isSpecialTrigger", &PlayerTriggerController::isSpecialTrigger)
        .field("enemiesToActivate", &PlayerTriggerController::enemiesToActivate);

    // This type and the next are registered by name alone, with no fields or operations.
    registry.add<BombCollisionController>("BombCollisionController");
    registry.add<BreakablePipe>("BreakablePipe");

    // totalTime is read when the component is enabled, so a new value counts from the next
    // enabling. The other fields are read as they are needed: addtionalText at each change of the
    // whole second, gc and detonateBomb at expiry.
    registry.add<TimerController>("TimerController")
        .field("timerText", &TimerController::timerText)
        .field("totalTime", &TimerController::totalTime)
        .field("gc", &TimerController::gc)
        .field("addtionalText", &TimerController::addtionalText)
        .field("detonateBomb", &TimerController::detonateBomb);

    // PlayerTriggerController looks for this component on the trigger's direct parent only,
    // whereas it searches for the LevelController from that parent upward. Placed any higher, this
    // controller is not found and fireMolotove is not called from the trigger.
    registry.add<HostageLevelController>("HostageLevelController")
        .field("fireObjs", &HostageLevelController::fireObjs)
        .field("molotovObj", &HostageLevelController::molotovObj)
        .field("breakablePipObjs", &HostageLevelController::breakablePipObjs)
        .field("waterStreams", &HostageLevelController::waterStreams)
        .field("smokeObjs", &HostageLevelController::smokeObjs)
        .field("hostages", &HostageLevelController::hostages)
        .field("molotovFired", &HostageLevelController::molotovFired)
        .operation("fireMolotove", &HostageLevelController::fireMolotove);
}

}  // namespace aegis::game
