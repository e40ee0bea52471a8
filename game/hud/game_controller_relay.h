#pragma once
// The HUD prefab's buttons reach the mission controller through this relay: the prefab cannot name
// scene objects outside itself, so each operation forwards to the running GameController, and does
// nothing when there is none.
#include "engine/core/component.h"

namespace aegis::game {

class GameControllerRelay : public Component {
public:
    void startMissionOnClick();
    void pauseGameOnClick();
    void resumeGameOnclick();
    void showHintOnClick();
    void hintGotItOnClick();
    void doubleRewardOnClick();
    void onFireBtnDown();
    void onFireBtnUp();
    void reloadWeapon();
    void Zooming();
    void Crouch(bool status);
    void Jump(bool status);
    void selectMainGun();
    void throughGrenade(bool status);
    void selectBomb(int index);
    void plantBombOnClick();
};

}  // namespace aegis::game
