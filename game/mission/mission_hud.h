#pragma once
// What the mission controller asks of the in-game HUD. The mission talks to this narrow face
// rather than to the HUD component itself, so it plays with whatever HUD the scene carries (or
// none) and tests can watch what it is told.
#include <string>

#include "game/mission/mission_ending.h"
#include "game/mission/mission_rewards.h"

namespace aegis::game {

class MissionHud {
public:
    virtual ~MissionHud() = default;

    virtual void showLevelStartDetails(const std::string& missionDetails) = 0;
    virtual void showHud() = 0;
    virtual void updateAmmoInfo(int bulletsLeft, int totalBullets) = 0;
    virtual void updateGrenadeCounter(int grenades) = 0;
    virtual void updateFlashCounter(int flashBangs) = 0;
    virtual void updateEnemyCount(int enemiesLeft) = 0;  // the enemy counter text
    virtual void updateHealth(int health) = 0;
    virtual void showPauseMenu() = 0;
    virtual void hidePauseMenu() = 0;
    virtual void showHintDetails(const std::string& hintText) = 0;
    virtual void closeHint() = 0;  // hides the hint panel, gives the HUD back
    virtual void showMissionCompleteUI(const MissionRewards& rewards) = 0;
    virtual void showGameOver() = 0;
    virtual void showGrenadeBtns() = 0;
    virtual void showBombBtn() = 0;  // shown, not pressable
    virtual void enableBombBtn() = 0;
    virtual void showHeadShotEffect() = 0;
    virtual void btnClick() = 0;
    virtual void doubleReward() = 0;

    // Objectives and endings. The details come just before the end screen they belong to.
    virtual void showEndingDetails(const MissionEndingDetails& /*details*/) {}
    virtual void hideBombBtn() {}
    virtual void hideHealthPanel() {}
    virtual void showBombTimer() {}  // the 15 s countdown of a planted bomb
    virtual void hideTimer() {}
    virtual void showHintAndTimer() {}
    virtual void hideHud() {}
};

// The HUD of a mission played without one (tests of the rules, a scene that carries none).
class NullMissionHud final : public MissionHud {
public:
    void showLevelStartDetails(const std::string&) override {}
    void showHud() override {}
    void updateAmmoInfo(int, int) override {}
    void updateGrenadeCounter(int) override {}
    void updateFlashCounter(int) override {}
    void updateEnemyCount(int) override {}
    void updateHealth(int) override {}
    void showPauseMenu() override {}
    void hidePauseMenu() override {}
    void showHintDetails(const std::string&) override {}
    void closeHint() override {}
    void showMissionCompleteUI(const MissionRewards&) override {}
    void showGameOver() override {}
    void showGrenadeBtns() override {}
    void showBombBtn() override {}
    void enableBombBtn() override {}
    void showHeadShotEffect() override {}
    void btnClick() override {}
    void doubleReward() override {}
};

}  // namespace aegis::game
