/*
 * Lets mission code speak to the MissionHud interface while a UIController does the drawing. Each
 * call is passed straight on to the one controller given at construction, and nothing is stored or
 * queued on the way. A call made after that controller is gone is therefore lost, and since the
 * methods return nothing, the caller gets no sign of it.
 */
#pragma once
// The mission's HUD face over the scene's UIController; every call is skipped once the HUD is gone.
#include "engine/core/object_ref.h"
#include "game/hud/ui_controller.h"
#include "game/mission/mission_hud.h"

namespace aegis::game {

// There is no shared guard, so a method added here needs its own test of hud_ before using it.
class UiControllerHud : public MissionHud {
public:
    // Takes a reference, so a HUD must exist when the adapter is made, though it need not outlive
    // it.
    explicit UiControllerHud(UIController& hud) : hud_(hud) {}

    void showLevelStartDetails(const std::string& missionDetails) override {
        if (hud_) hud_->showLevelStartDetails(missionDetails);
    }
    void showHud() override {
        if (hud_) hud_->showHud();
    }
    void updateAmmoInfo(int bulletsLeft, int totalBullets) override {
        if (hud_) hud_->updateAmmoInfo(bulletsLeft, totalBullets);
    }
    void updateGrenadeCounter(int grenades) override {
        if (hud_) hud_->updateGrenadeCounter(grenades);
    }
    void updateFlashCounter(int flashBangs) override {
        if (hud_) hud_->updateFlashCounter(flashBangs);
    }
    void updateEnemyCount(int enemiesLeft) override {
        if (hud_) hud_->updateEnemyCount(enemiesLeft);
    }
    void updateHealth(int health) override {
        if (hud_) hud_->updateHealth(health);
    }
    void showPauseMenu() override {
        if (hud_) hud_->showPauseMenu();
    }
    void hidePauseMenu() override {
        if (hud_) hud_->hidePauseMenu();
    }
    void showHintDetails(const std::string& hintText) override {
        if (hud_) hud_->showHintDetails(hintText);
    }
    void closeHint() override {
        if (hud_) hud_->closeHint();
    }
    // Unpacks the rewards into separate arguments, ordered as a count followed by its reward:
    // kills, head shots, then health. The order must stay in step with the parameters of
    // UIController.
    void showMissionCompleteUI(const MissionRewards& r) override {
        if (hud_)
            hud_->showMissionCompleteUI(r.enemiesKilled, r.enemiesReward, r.headShots, r.headshotsReward,
                                        r.healthRemaining, r.healthBonusReward);
    }
    void showGameOver() override {
        if (hud_) hud_->showGameOver();
    }
    void showGrenadeBtns() override {
        if (hud_) hud_->showGrenadeBtns();
    }
    void showBombBtn() override {
        if (hud_) hud_->showBombBtn();
    }
    void enableBombBtn() override {
        if (hud_) hud_->enableBombBtn();
    }
    void showHeadShotEffect() override {
        if (hud_) hud_->showHeadShotEffect();
    }
    // The one call whose name differs on the controller's side.
    void btnClick() override {
        if (hud_) hud_->playBtnClick();
    }
    void doubleReward() override {
        if (hud_) hud_->doubleReward();
    }
    void showEndingDetails(const MissionEndingDetails& details) override {
        if (hud_) hud_->showEndingDetails(details);
    }
    void hideBombBtn() override {
        if (hud_) hud_->hideBombBtn();
    }
    void hideHealthPanel() override {
        if (hud_) hud_->hideHealthPanel();
    }
    void showBombTimer() override {
        if (hud_) hud_->showBombTimer();
    }
    void hideTimer() override {
        if (hud_) hud_->hideTimer();
    }
    void showHintAndTimer() override {
        if (hud_) hud_->showHintAndTimer();
    }
    void hideHud() override {
        if (hud_) hud_->hideHud();
    }

private:
    // Held as a Ref rather than a plain reference so that each method can tell whether the
    // controller still exists.
    Ref<UIController> hud_;
};

}  // namespace aegis::game
