/*
 * Turns mission calls and presses on HUD controls into widgets shown, hidden or relabelled. The
 * fire mode lives in the settings: awake resets it, onEnable and AutoAimPress read it, and
 * showFireMode brings the widgets and isAutoAim in line with it. The tutorial, the hint panel and
 * the pause menu hide hudParent when they open and show it again when they close.
 */
#include "game/hud/ui_controller.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/hud/widget_ops.h"
#include "game/mission/timer_controller.h"
#include "game/state/game_configuration.h"
#include "game/state/globals.h"
#include "game/state/stored_number.h"

namespace aegis::game {

using hud::setLabel;
using hud::setShown;

namespace {

constexpr std::string_view manualShootKey = StoredKeys::manualShootKey;
// Only this exact text means manual fire; any other stored value, or none, is read as automatic.
constexpr std::string_view manualShoot = "YES";
constexpr std::string_view autoShootValue = "NO";
constexpr std::string_view level5FailedKey = StoredKeys::level5FailedKey;
constexpr int bombSeconds = 15;
const std::string bombCountdownText = " to move away from the bomb";

}  // namespace

void UIController::awake() {
    instanse = this;
    // Every visit of the gameplay scene starts in manual fire mode.
    GameConfiguration::SetStringGameKeyValue(manualShootKey, manualShoot);
}

void UIController::onEnable() {
    showFireMode(GameConfiguration::GetStringGameKeyValue(manualShootKey, "") == manualShoot);

    const auto sources = gameObject().getComponents<AudioSource>();
    // The sources are told apart by their order on the object: the first clicks, the second ticks
    // during the reward count. With a single source counterSound is null and the count runs
    // silently.
    btnClick = sources.size() > 0 ? sources[0] : nullptr;
    counterSound = sources.size() > 1 ? sources[1] : nullptr;

    SetSliderValue();

    // Enabling again must not make one press toggle twice.
    if (autoAimBtn && boundAutoAimBtn_ != autoAimBtn.get()) {
        // The listener holds a Ref and tests it, so a press that comes after this controller is
        // gone does nothing.
        autoAimBtn->onClick.addListener([self = Ref<UIController>(this)] {
            if (self) self->AutoAimPress();
        });
        // Remembering the button itself, not just a flag, lets a different button assigned before
        // a later enable get its own listener.
        boundAutoAimBtn_ = autoAimBtn;
    }
}

void UIController::showFireMode(bool manual) {
    isAutoAim = !manual;
    if (autoAimBtn) {
        if (Image* picture = autoAimBtn->gameObject().getComponent<Image>())
            picture->sprite = manual ? notAutoShoot : autoShoot;
    }
    setShown(fireButton, manual);
}

void UIController::AutoAimPress() {
    // The store keeps every write at once, so the mode survives a crash without a separate save.
    const bool manualNow = GameConfiguration::GetStringGameKeyValue(manualShootKey, "") == manualShoot;
    GameConfiguration::SetStringGameKeyValue(manualShootKey, manualNow ? autoShootValue : manualShoot);
    // With "YES" stored, manualNow is true, "NO" is written and false is passed here, which sets
    // isAutoAim and hides the fire button.
    showFireMode(!manualNow);
}

void UIController::updateAmmoInfo(int bulletsLeft, int totalBullets) {
    setLabel(ammoText, std::to_string(bulletsLeft) + "/" + std::to_string(totalBullets));
    // The casts keep the fraction: 15 of 30 fills 0.5, where integer division would give 0.
    if (ammoFillImage) ammoFillImage->setFillAmount(static_cast<float>(bulletsLeft) / static_cast<float>(totalBullets));
}

// Damage past zero still reads "0": a health of -20 is raised to 0 for the label only.
void UIController::updateHealth(int health) { setLabel(HPText, std::to_string(std::max(health, 0))); }

void UIController::updateGrenadeCounter(int val) { setLabel(grenadeCountText, std::to_string(val)); }

void UIController::updateFlashCounter(int val) { setLabel(flashbangCountText, std::to_string(val)); }

void UIController::updateEnemyCount(int enemiesLeft) { setLabel(enemyCount, std::to_string(enemiesLeft)); }

void UIController::showGrenadeBtns() {
    setShown(grenadeBtn, true);
    setShown(flashbangBtn, true);
}

void UIController::hideGrenadeBtns() {
    setShown(grenadeBtn, false);
    setShown(flashbangBtn, false);
}

void UIController::setUpHUdButton() {
    const int n = Globals::currentLevelNumber;
    if (n < 5 || n == 15) {
        hideGrenadeBtns();
    } else if (n == 5) {
        if (GameConfiguration::GetIntegerGameKeyValue(level5FailedKey) == 1) {
            // Level 5 brings the flash-bang in: its button comes when the player closes the
            // tutorial, not before, and the frag grenade stays away.
            showFlashBangInstructions();
            hideGrenadeBtns();
        } else {
            hideGrenadeBtns();
        }
    }
    // Level 15 is an exception inside the upper range: 14 and 16 show both buttons, 15 hides them
    // in the first branch.
    if (n >= 6 && n != 15) showGrenadeBtns();
}

void UIController::showFlashBangInstructions() {
    // showHudRoutine shows the HUD before it calls setUpHUdButton, so this hide has the last word.
    // In the other order the HUD would come back while the tutorial is open.
    setShown(hudParent, false);
    setShown(flashBangInstructionPopup, true);
}

void UIController::gotFlashBangInstructions() {
    setShown(hudParent, true);
    setShown(flashBangInstructionPopup, false);
    // Only the flash-bang button is turned on; the grenade button stays as setUpHUdButton left it,
    // hidden.
    setShown(flashbangBtn, true);
}

void UIController::showBombBtn() {
    setShown(bombBtn, true);
    // The button is visible but can't be pressed until enableBombBtn is called.
    if (Button* button = bombBtn ? bombBtn->getComponent<Button>() : nullptr) button->setInteractable(false);
}

void UIController::enableBombBtn() {
    if (Button* button = bombBtn ? bombBtn->getComponent<Button>() : nullptr) button->setInteractable(true);
}

void UIController::hideBombBtn() { setShown(bombBtn, false); }

void UIController::hideHealthPanel() { setShown(hpParent, false); }

void UIController::setCountdown(int seconds, const std::string& text, bool detonates) {
    TimerController* timer = timerObj ? timerObj->getComponent<TimerController>() : nullptr;
    if (!timer) return;
    // Zero seconds or an empty text means "keep what the timer has". The detonation flag has no
    // such value and is written on every call, so a bomb countdown's true doesn't carry over to
    // the hint timer.
    if (seconds > 0) timer->totalTime = seconds;
    if (!text.empty()) timer->addtionalText = text;
    timer->detonateBomb = detonates;
}

void UIController::showBombTimer() {
    // The values go in before the timer is shown, so it never appears with the earlier length or
    // text.
    setCountdown(bombSeconds, bombCountdownText, true);
    setShown(timerObj, true);
}

void UIController::hideTimer() { setShown(timerObj, false); }

void UIController::hideHud() { setShown(hudParent, false); }

// The hostage level's countdown keeps the length and text it was given with the scene.
void UIController::showHintAndTimer() {
    setCountdown(0, "", false);
    setShown(hintMenuParent, true);
    setShown(hudParent, false);
    setShown(timerObj, true);
}

void UIController::showHintDetails(const std::string& hintText) {
    setLabel(hintDetailText, hintText);
    setShown(hintBtnObj, false);
    setShown(hintDeatilObj, true);
}

void UIController::showPauseMenu() {
    setShown(hudParent, false);
    // Setting the value without notifying keeps the opening of the menu from counting as a
    // player's change, which sensitivitySliderOnClick would store. That handler writes one value
    // to both sensitivity keys, the one read here and the one SetSliderValue reads.
    if (sensitivityslider) sensitivityslider->setValueWithoutNotify(readStoredSensitivity(0.5f));
    setUpSound();
    setShown(pauseMenuParent, true);
}

void UIController::hidePauseMenu() {
    setShown(hudParent, true);
    setShown(pauseMenuParent, false);
}

void UIController::closeHint() {
    setShown(hintMenuParent, false);
    setShown(hudParent, true);
}

void UIController::showHeadShotEffect() { setShown(headShotEffect, true); }

void UIController::playBtnClick() {
    if (btnClick) btnClick->play();
}

}  // namespace aegis::game
