#pragma once
// The gameplay HUD: the level-start briefing, the HUD proper (counters, fire, grenade and bomb
// buttons), the hint panel, the flash-bang tutorial, the pause menu with the sound toggle and the
// sensitivity slider, the map panels and the end-of-mission screens. It has no per-frame work: the
// mission controller pushes the counters and calls the show and hide operations; everything else
// is a handler of a HUD control. A missing widget makes its part of an operation do nothing.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/mission/mission_ending.h"

namespace aegis {
class AudioSource;
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace aegis

namespace aegis::game {

class PlayerMovement;

class UIController : public Component {
public:
    // The HUD of the running gameplay scene: set by each one created.
    static inline Ref<UIController> instanse;

    Ref<GameObject> hudParent;
    Ref<GameObject> levelStartParent;
    Ref<GameObject> startMissionBtn;
    Ref<GameObject> missionCompleteParent;
    Ref<GameObject> hpParent;
    Ref<GameObject> gameOverParent;
    Ref<GameObject> hintMenuParent;
    Ref<GameObject> hintBtnObj;
    Ref<GameObject> hintDeatilObj;
    Ref<Text> hintDetailText;
    Ref<Text> missionDetailText;
    Ref<GameObject> levelClearHeading, enemiesKilledRow, headShotsRow, healtBonusRow, buttonParent, totalRewardParent;
    Ref<Text> totalRewardText, enemiesKilledVal, headShotsVal, healthRemainingVal, enemiesKilledBonus, headShotsBonus,
        healthRemainingBonus;
    Ref<GameObject> centerLine;
    Ref<GameObject> hostageLevelCompleteParent;
    Ref<GameObject> loadingScreen;
    Ref<GameObject> timerObj;
    Ref<GameObject> flashbangBtn, grenadeBtn;
    Ref<GameObject> flashBangInstructionPopup;
    Ref<Text> ammoText;
    Ref<Image> ammoFillImage;
    Ref<Text> HPText;
    Ref<Text> grenadeCountText, flashbangCountText;
    Ref<GameObject> headShotEffect;
    Ref<GameObject> bombBtn;
    Ref<GameObject> plantBombCompletedParent;
    Ref<GameObject> pauseMenuParent;
    Ref<AudioSource> btnClick, counterSound;
    int totalRewardEarned = 0;
    Ref<Button> doubleRewardBtn;
    Ref<Slider> sensitivityslider;
    Ref<Image> soundsImg;
    std::shared_ptr<const Sprite> soundsOn, soundsOff;
    // The player's look, told to re-read the stored sensitivity when the slider moves.
    Ref<PlayerMovement> playerLook;
    Ref<Button> autoAimBtn;
    Ref<GameObject> fireButton;
    std::shared_ptr<const Sprite> autoShoot, notAutoShoot;
    bool isAutoAim = false;
    Ref<Text> enemyCount;
    Ref<GameObject> rewardedgrenade;
    // The end screens' own lines: why a mission was lost and its figures, the way on to the
    // next mission after a win, and the line that says the last win finished the campaign.
    Ref<Text> failureCauseText;
    Ref<Text> failureFiguresText;
    Ref<GameObject> nextMissionBtn;
    Ref<GameObject> campaignCompleteText;

    void awake() override;
    void onEnable() override;

    // The briefing and the switch to the HUD on the start press. The routines can be run on the
    // caller; the plain operations run them on the HUD itself (what scene data and the registry call).
    Routine levelStartDetailsRoutine(std::string message);
    Routine showHudRoutine();
    void showLevelStartDetails(const std::string& message);
    void showHud();

    // The mission controller's per-frame feed.
    void updateAmmoInfo(int bulletsLeft, int totalBullets);
    void updateHealth(int health);
    void updateGrenadeCounter(int val);
    void updateFlashCounter(int val);
    void updateEnemyCount(int enemiesLeft);

    void showGrenadeBtns();
    void hideGrenadeBtns();
    void showBombBtn();
    void enableBombBtn();
    void hideBombBtn();
    void hideHealthPanel();
    // The planted bomb's countdown: 15 s, then the blast.
    void showBombTimer();
    void hideTimer();
    void hideHud();
    void showHintAndTimer();
    void showHintDetails(const std::string& hintText);
    void showPauseMenu();
    void hidePauseMenu();
    // The hint panel's "got it": the panel goes, the HUD comes back.
    void closeHint();
    void showHeadShotEffect();
    void playBtnClick();

    // Handlers of the HUD's own controls.
    void AutoAimPress();
    void setUpHUdButton();
    void gotFlashBangInstructions();
    void soundsBtnOnClick();
    void sensitivitySliderOnClick();
    void OnClickMap(int MapId);
    void OnClickMapCross();

    void showFlashBangInstructions();
    void setUpSound();
    void SetSliderValue();

    // End screens.
    void showGameOver();
    void playVideoAd();
    void playVideoAdOnComplete();
    Routine missionCompleteRoutine(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                                   int healthRemaining, int healthBonusReward);
    void showMissionCompleteUI(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                               int healthRemaining, int healthBonusReward);
    void doubleReward();
    // The "+1 GRENADE" offer: a rewarded video that pays one grenade.
    void addgrenadeReward();
    void showHostageLevelComplete();
    // How the mission ended, told before its end screen: the failure screen's cause and figures,
    // the objective's banner on the complete screen, and whether "Next mission" is offered.
    void showEndingDetails(const MissionEndingDetails& details);
    void nextMissionOnClick();
    void restartLevel();
    void loadMainMenu();

private:
    void showFireMode(bool manual);
    void leaveTo(std::string_view sceneName);
    void hidePlayPanels();
    // Scale from nothing to full size with a short overshoot.
    void popIn(const Ref<GameObject>& panel);
    // Counts `shown` up to `target` on the reward text, ticking meanwhile.
    Routine countUp(int& shown, int target, float perSecond);

    void setCountdown(int seconds, const std::string& text, bool detonates);

    MissionEndingDetails ending_;
    Ref<Button> boundAutoAimBtn_;  // the button AutoAimPress listens to, so enabling twice binds once
};

}  // namespace aegis::game
