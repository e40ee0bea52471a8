/*
 * Registers the HUD's component types, so that scene data can create them by name, fill in their
 * fields and call their operations. The entry point is registerHudComponents; it hands the long
 * UIController lists to two local helpers and the radar and weapon feedback to registration
 * functions of their own. Every entry pairs a string with a pointer to member. The strings are the
 * contract with the scene, while the pointers tie them to the code. The work is registration only:
 * no component is created or run here.
 */
#include "game/hud/register_hud_components.h"

#include "engine/audio/audio_source.h"
#include "engine/data/type_registry.h"
#include "engine/packages/joystick/joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hud/cam_blur_controller.h"
#include "game/hud/combat_feedback.h"
#include "game/hud/crosshair.h"
#include "game/hud/flash_effect_controller.h"
#include "game/hud/game_controller_relay.h"
#include "game/hud/hud_text_effect_controller.h"
#include "game/hud/radar/register_radar_components.h"
#include "game/hud/register_weapon_feedback.h"
#include "game/hud/touch_look_area.h"
#include "game/hud/ui_controller.h"
#include "game/hud/warning_animation_controller.h"
#include "game/mission/device_button_controller.h"
#include "game/mission/moble_input_controller.h"
#include "game/player/player_health.h"
#include "game/player/player_input.h"
#include "game/player/player_movement.h"
#include "game/player/player_shooting.h"

namespace aegis::game {
namespace {

// Adds the members of UIController that scene data can fill in. A member added to the class stays
// out of reach by name until it has a line here. The strings must stay letter for letter as the
// scene has them, as with "hintDeatilObj", "healtBonusRow" or "HPText" beside "hpParent": renaming
// a member breaks the build, but changing only its string does not. Nor does the compiler compare
// the two halves of a line, so take care with pairs like soundsOn and soundsOff, or autoShoot and
// notAutoShoot, where a swapped pointer could go unnoticed.
void registerUiFields(ComponentType<UIController>& type) {
    type.field("hudParent", &UIController::hudParent)
        .field("levelStartParent", &UIController::levelStartParent)
        .field("startMissionBtn", &UIController::startMissionBtn)
        .field("missionCompleteParent", &UIController::missionCompleteParent)
        .field("hpParent", &UIController::hpParent)
        .field("gameOverParent", &UIController::gameOverParent)
        .field("hintMenuParent", &UIController::hintMenuParent)
        .field("hintBtnObj", &UIController::hintBtnObj)
        .field("hintDeatilObj", &UIController::hintDeatilObj)
        .field("hintDetailText", &UIController::hintDetailText)
        .field("missionDetailText", &UIController::missionDetailText)
        .field("levelClearHeading", &UIController::levelClearHeading)
        .field("enemiesKilledRow", &UIController::enemiesKilledRow)
        .field("headShotsRow", &UIController::headShotsRow)
        .field("healtBonusRow", &UIController::healtBonusRow)
        .field("buttonParent", &UIController::buttonParent)
        .field("totalRewardParent", &UIController::totalRewardParent)
        .field("totalRewardText", &UIController::totalRewardText)
        .field("enemiesKilledVal", &UIController::enemiesKilledVal)
        .field("headShotsVal", &UIController::headShotsVal)
        .field("healthRemainingVal", &UIController::healthRemainingVal)
        .field("enemiesKilledBonus", &UIController::enemiesKilledBonus)
        .field("headShotsBonus", &UIController::headShotsBonus)
        .field("healthRemainingBonus", &UIController::healthRemainingBonus)
        .field("centerLine", &UIController::centerLine)
        .field("hostageLevelCompleteParent", &UIController::hostageLevelCompleteParent)
        .field("loadingScreen", &UIController::loadingScreen)
        .field("timerObj", &UIController::timerObj)
        .field("flashbangBtn", &UIController::flashbangBtn)
        .field("grenadeBtn", &UIController::grenadeBtn)
        .field("flashBangInstructionPopup", &UIController::flashBangInstructionPopup)
        .field("ammoText", &UIController::ammoText)
        .field("ammoFillImage", &UIController::ammoFillImage)
        .field("HPText", &UIController::HPText)
        .field("grenadeCountText", &UIController::grenadeCountText)
        .field("flashbangCountText", &UIController::flashbangCountText)
        .field("headShotEffect", &UIController::headShotEffect)
        .field("bombBtn", &UIController::bombBtn)
        .field("plantBombCompletedParent", &UIController::plantBombCompletedParent)
        .field("pauseMenuParent", &UIController::pauseMenuParent)
        .field("doubleRewardBtn", &UIController::doubleRewardBtn)
        .field("sensitivityslider", &UIController::sensitivityslider)
        .field("soundsImg", &UIController::soundsImg)
        .field("soundsOn", &UIController::soundsOn)
        .field("soundsOff", &UIController::soundsOff)
        .field("playerLook", &UIController::playerLook)
        .field("autoAimBtn", &UIController::autoAimBtn)
        .field("fireButton", &UIController::fireButton)
        .field("autoShoot", &UIController::autoShoot)
        .field("notAutoShoot", &UIController::notAutoShoot)
        .field("enemyCount", &UIController::enemyCount)
        .field("rewardedgrenade", &UIController::rewardedgrenade)
        .field("failureCauseText", &UIController::failureCauseText)
        .field("failureFiguresText", &UIController::failureFiguresText)
        .field("nextMissionBtn", &UIController::nextMissionBtn)
        .field("campaignCompleteText", &UIController::campaignCompleteText);
}

// Adds the methods of UIController that can be called by name. No parameters are written here:
// they come with the type of each method pointer, so a changed signature changes the operation
// without an edit in this list. Adding an overload to one of these methods can make its address
// ambiguous and call for a cast. The string "btnClick" is the one name here that differs from its
// method, playBtnClick; searching the code for the method's name alone will not lead to the
// scene's uses of it.
void registerUiOperations(ComponentType<UIController>& type) {
    type.operation("showLevelStartDetails", &UIController::showLevelStartDetails)
        .operation("showHud", &UIController::showHud)
        .operation("updateAmmoInfo", &UIController::updateAmmoInfo)
        .operation("updateHealth", &UIController::updateHealth)
        .operation("updateGrenadeCounter", &UIController::updateGrenadeCounter)
        .operation("updateFlashCounter", &UIController::updateFlashCounter)
        .operation("updateEnemyCount", &UIController::updateEnemyCount)
        .operation("closeHint", &UIController::closeHint)
        .operation("showHeadShotEffect", &UIController::showHeadShotEffect)
        .operation("btnClick", &UIController::playBtnClick)
        .operation("showMissionCompleteUI", &UIController::showMissionCompleteUI)
        .operation("showGrenadeBtns", &UIController::showGrenadeBtns)
        .operation("hideGrenadeBtns", &UIController::hideGrenadeBtns)
        .operation("showBombBtn", &UIController::showBombBtn)
        .operation("enableBombBtn", &UIController::enableBombBtn)
        .operation("hideBombBtn", &UIController::hideBombBtn)
        .operation("hideHealthPanel", &UIController::hideHealthPanel)
        .operation("showBombTimer", &UIController::showBombTimer)
        .operation("hideTimer", &UIController::hideTimer)
        .operation("hideHud", &UIController::hideHud)
        .operation("showHintAndTimer", &UIController::showHintAndTimer)
        .operation("showHintDetails", &UIController::showHintDetails)
        .operation("showPauseMenu", &UIController::showPauseMenu)
        .operation("hidePauseMenu", &UIController::hidePauseMenu)
        .operation("AutoAimPress", &UIController::AutoAimPress)
        .operation("setUpHUdButton", &UIController::setUpHUdButton)
        .operation("gotFlashBangInstructions", &UIController::gotFlashBangInstructions)
        .operation("soundsBtnOnClick", &UIController::soundsBtnOnClick)
        .operation("sensitivitySliderOnClick", &UIController::sensitivitySliderOnClick)
        .operation("OnClickMap", &UIController::OnClickMap)
        .operation("OnClickMapCross", &UIController::OnClickMapCross)
        .operation("showGameOver", &UIController::showGameOver)
        .operation("playVideoAdOnComplete", &UIController::playVideoAdOnComplete)
        .operation("doubleReward", &UIController::doubleReward)
        .operation("addgrenadeReward", &UIController::addgrenadeReward)
        .operation("showHostageLevelComplete", &UIController::showHostageLevelComplete)
        .operation("restartLevel", &UIController::restartLevel)
        .operation("loadMainMenu", &UIController::loadMainMenu)
        .operation("nextMissionOnClick", &UIController::nextMissionOnClick);
}

}  // namespace

// Goes through the types one by one, each added under the string that scene data uses for it. A
// single call also brings in the radar and the weapon feedback. The slide-in and fade types are
// not among them: registerScreenEffectComponents adds those, so a scene that uses both needs both
// calls.
void registerHudComponents(TypeRegistry& registry) {
    // Kept in a named variable because both helpers take a non-const reference, which a temporary
    // could not bind to. They add to the same type, and neither reads what the other has added.
    auto ui = registry.add<UIController>("UIController");
    registerUiFields(ui);
    registerUiOperations(ui);
    // Listed by name alone: scene data can place it, but this entry offers no field to set and no
    // operation to call.
    registry.add<TouchLookArea>("TouchLookArea");
    // Adds the radar's types and the level map plan, so code that calls registerHudComponents has
    // them already and need not register them again.
    registerRadarComponents(registry);
    registry.add<FlashEffectController>("FlashEffectController");
    // Fields only: scene data can adjust this type but has no operation to call on it. Field names
    // belong to their type, which is why "shooting" can appear here, in Crosshair and in the
    // weapon feedback types without a clash.
    registry.add<CombatFeedback>("CombatFeedback")
        .field("shooting", &CombatFeedback::shooting)
        .field("health", &CombatFeedback::health)
        .field("hitMarker", &CombatFeedback::hitMarker)
        .field("reloadPrompt", &CombatFeedback::reloadPrompt)
        .field("edges", &CombatFeedback::edges)
        .field("hitColor", &CombatFeedback::hitColor)
        .field("headShotColor", &CombatFeedback::headShotColor)
        .field("hitSeconds", &CombatFeedback::hitSeconds)
        .field("headShotScale", &CombatFeedback::headShotScale)
        .field("flashSeconds", &CombatFeedback::flashSeconds)
        .field("flashAlpha", &CombatFeedback::flashAlpha)
        .field("lowHealth", &CombatFeedback::lowHealth)
        .field("pulseAlpha", &CombatFeedback::pulseAlpha)
        .field("pulsePerSecond", &CombatFeedback::pulsePerSecond);
    // Adds DamageArc, ReloadRing and ScopeOverlay; a new field on one of those belongs in that
    // function, not here.
    registerWeaponFeedback(registry);
    // Like CombatFeedback, this type is set up entirely through fields, so a value the scene
    // should adjust needs a line here as well as a member.
    registry.add<Crosshair>("Crosshair")
        .field("shooting", &Crosshair::shooting)
        .field("ticks", &Crosshair::ticks)
        .field("restColor", &Crosshair::restColor)
        .field("enemyColor", &Crosshair::enemyColor)
        .field("baseGap", &Crosshair::baseGap)
        .field("gapPerDegree", &Crosshair::gapPerDegree);
    registry.add<WarningAnimationController>("WarningAnimationController");
    // Both directions are operations of their own, blurScreen and disableBlur, so scene data that
    // starts the blur by name has to name the other one to end it by name.
    registry.add<CamBlurController>("CamBlurController")
        .field("quadObj", &CamBlurController::quadObj)
        .field("quadMat", &CamBlurController::quadMat)
        .field("updateTexture", &CamBlurController::updateTexture)
        .operation("blurScreen", &CamBlurController::blurScreen)
        .operation("disableBlur", &CamBlurController::disableBlur);
    // The strings are the members' own short names, so "col" has to stay short in scene data too.
    registry.add<HUDTextEffectController>("HUDTextEffectController")
        .field("text", &HUDTextEffectController::text)
        .field("col", &HUDTextEffectController::col)
        .field("sound", &HUDTextEffectController::sound);
    // Operations only, the reverse of the types above that have only fields: there is nothing to
    // set, just methods to call by name. Upper and lower case follow the methods exactly, so
    // "resumeGameOnclick" stands beside "pauseGameOnClick", and "Zooming", "Crouch" and "Jump"
    // start with a capital. Fire has separate entries for down and up, so scene data has to name
    // each of them. Some names come close to those of UIController, such as doubleRewardOnClick
    // here and doubleReward there; the type decides which method is meant.
    registry.add<GameControllerRelay>("GameControllerRelay")
        .operation("startMissionOnClick", &GameControllerRelay::startMissionOnClick)
        .operation("pauseGameOnClick", &GameControllerRelay::pauseGameOnClick)
        .operation("resumeGameOnclick", &GameControllerRelay::resumeGameOnclick)
        .operation("showHintOnClick", &GameControllerRelay::showHintOnClick)
        .operation("hintGotItOnClick", &GameControllerRelay::hintGotItOnClick)
        .operation("doubleRewardOnClick", &GameControllerRelay::doubleRewardOnClick)
        .operation("onFireBtnDown", &GameControllerRelay::onFireBtnDown)
        .operation("onFireBtnUp", &GameControllerRelay::onFireBtnUp)
        .operation("reloadWeapon", &GameControllerRelay::reloadWeapon)
        .operation("Zooming", &GameControllerRelay::Zooming)
        .operation("Crouch", &GameControllerRelay::Crouch)
        .operation("Jump", &GameControllerRelay::Jump)
        .operation("selectMainGun", &GameControllerRelay::selectMainGun)
        .operation("throughGrenade", &GameControllerRelay::throughGrenade)
        .operation("selectBomb", &GameControllerRelay::selectBomb)
        .operation("plantBombOnClick", &GameControllerRelay::plantBombOnClick);
    // Has both kinds of entry: input and walker are set from scene data, the rest are methods to
    // call. Walking and running each have one operation for the press and one for the release, so
    // a control bound to the first needs the second bound as well. The type's own name is a key
    // too and must keep this spelling, as must "walkBtnPreseed".
    registry.add<MobleInputController>("MobleInputController")
        .field("input", &MobleInputController::input)
        .field("walker", &MobleInputController::walker)
        .operation("updateSensitivity", &MobleInputController::updateSensitivity)
        .operation("zoomBtnOnClick", &MobleInputController::zoomBtnOnClick)
        .operation("walkBtnPreseed", &MobleInputController::walkBtnPreseed)
        .operation("walkBtnUnPressed", &MobleInputController::walkBtnUnPressed)
        .operation("runBtnPressed", &MobleInputController::runBtnPressed)
        .operation("runBtnUnPressed", &MobleInputController::runBtnUnPressed)
        .operation("selectGrenade", &MobleInputController::selectGrenade)
        .operation("deselectGrenade", &MobleInputController::deselectGrenade)
        .operation("selectNextGrenade", &MobleInputController::selectNextGrenade)
        .operation("disableSelectGrenade", &MobleInputController::disableSelectGrenade);
    // Only fields, although words such as "reload", "jump" and "pause" read like actions: here
    // they name members to fill in. The matching actions that can be called by name, such as
    // reloadWeapon and Jump, belong to GameControllerRelay.
    registry.add<DeviceButtonController>("DeviceButtonController")
        .field("fire", &DeviceButtonController::fire)
        .field("zoom", &DeviceButtonController::zoom)
        .field("jump", &DeviceButtonController::jump)
        .field("crouch", &DeviceButtonController::crouch)
        .field("reload", &DeviceButtonController::reload)
        .field("grenade", &DeviceButtonController::grenade)
        .field("flashbang", &DeviceButtonController::flashbang)
        .field("pause", &DeviceButtonController::pause);
}

}  // namespace aegis::game
