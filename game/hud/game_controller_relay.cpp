/*
 * Each button handler passes its own member function of the controller, with any argument, to one
 * shared template that finds the running controller and makes the call. Nothing is stored here
 * between calls, so the relay has no setup order of its own.
 */
#include "game/hud/game_controller_relay.h"

#include "game/mission/game_controller.h"

namespace aegis::game {
namespace {

// The operation's parameter types and the argument types are deduced as separate packs, so an
// argument need only convert to its parameter. The operation must return void to match.
template <class... A, class... P>
void relay(void (GameController::*operation)(P...), A... args) {
    // The instance is looked up again on each call, so no pointer to a controller outlives its
    // mission here.
    if (GameController* game = GameController::instance()) (game->*operation)(args...);
}

}  // namespace

void GameControllerRelay::startMissionOnClick() { relay(&GameController::startMissionOnClick); }
void GameControllerRelay::pauseGameOnClick() { relay(&GameController::pauseGameOnClick); }
void GameControllerRelay::resumeGameOnclick() { relay(&GameController::resumeGameOnclick); }
void GameControllerRelay::showHintOnClick() { relay(&GameController::showHintOnClick); }
void GameControllerRelay::hintGotItOnClick() { relay(&GameController::hintGotItOnClick); }
void GameControllerRelay::doubleRewardOnClick() { relay(&GameController::doubleRewardOnClick); }
void GameControllerRelay::onFireBtnDown() { relay(&GameController::onFireBtnDown); }
void GameControllerRelay::onFireBtnUp() { relay(&GameController::onFireBtnUp); }
void GameControllerRelay::reloadWeapon() { relay(&GameController::reloadWeapon); }
void GameControllerRelay::Zooming() { relay(&GameController::Zooming); }
void GameControllerRelay::Crouch(bool status) { relay(&GameController::Crouch, status); }
void GameControllerRelay::Jump(bool status) { relay(&GameController::Jump, status); }
void GameControllerRelay::selectMainGun() { relay(&GameController::selectMainGun); }
void GameControllerRelay::throughGrenade(bool status) { relay(&GameController::throughGrenade, status); }
void GameControllerRelay::selectBomb(int index) { relay(&GameController::selectBomb, index); }
void GameControllerRelay::plantBombOnClick() { relay(&GameController::plantBombOnClick); }

}  // namespace aegis::game
