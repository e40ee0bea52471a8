// The end of a mission: game over with its cause, the mission-complete count-up with its reward and
// the objective banners, and the buttons that leave the scene.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/ads/ads_manager.h"
#include "game/hud/ui_controller.h"
#include "game/hud/widget_ops.h"
#include "game/mission/mission_ending.h"
#include "game/state/game_configuration.h"
#include "game/state/globals.h"
#include "game/state/scene_names.h"

namespace aegis::game {

using hud::setLabel;
using hud::setShown;

namespace {

constexpr float interstitialDelay = 1.1f;
constexpr float popInSeconds = 0.2f;
constexpr float headingSlamSeconds = 0.05f;
constexpr float firstCountRate = 500.0f;
constexpr float secondCountRate = 100.0f;
// The end screens run in real time: the bomb and hostage wins stop the game clock, and their reward
// must still count up and reach the store.
const TweenOptions realTime{TweenTime::Unscaled};

void play(const Ref<AudioSource>& source) {
    if (source) source->play();
}

void stop(const Ref<AudioSource>& source) {
    if (source) source->stop();
}

std::string figuresLine(const MissionRewards& figures) {
    return "Enemies killed: " + std::to_string(figures.enemiesKilled) +
           "    Head shots: " + std::to_string(figures.headShots);
}

}  // namespace

void UIController::showEndingDetails(const MissionEndingDetails& details) {
    ending_ = details;
    setLabel(failureCauseText, failureCause(details.ending));
    setLabel(failureFiguresText, figuresLine(details.figures));
}

// An end screen replaces everything of the play: the HUD, a countdown and the hint panel.
void UIController::hidePlayPanels() {
    setShown(hudParent, false);
    setShown(timerObj, false);
    setShown(hintMenuParent, false);
}

void UIController::showGameOver() {
    hidePlayPanels();
    setShown(gameOverParent, true);
    invoke(&UIController::playVideoAd, interstitialDelay);
}

void UIController::playVideoAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(false);
}

void UIController::playVideoAdOnComplete() { playVideoAd(); }

void UIController::popIn(const Ref<GameObject>& panel) {
    if (!panel) return;
    panel->setLocalScale(glm::vec3(0.0f));
    panel->setActive(true);
    tweenScale(*panel, glm::vec3(1.0f), popInSeconds, "easeOutBack", {}, realTime);
}

Routine UIController::countUp(int& shown, int target, float perSecond) {
    play(counterSound);
    // The running value keeps the fraction between frames, so the count advances at any frame rate.
    float running = static_cast<float>(shown);
    while (shown != target) {
        running =
            math::moveTowards(running, static_cast<float>(target), perSecond * engine().clock().unscaledDeltaTime());
        shown = static_cast<int>(running);
        setLabel(totalRewardText, std::to_string(shown));
        co_await nextFrame();
    }
    stop(counterSound);
    co_await waitRealtime(0.3);
}

void UIController::showMissionCompleteUI(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                                         int healthRemaining, int healthBonusReward) {
    startRoutine(missionCompleteRoutine(enemiesKilled, enemiesReward, headShots, headshotsReward, healthRemaining,
                                        healthBonusReward));
}

Routine UIController::missionCompleteRoutine(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                                             int healthRemaining, int healthBonusReward) {
    // Progress is the mission's to record (for the level it played); this screen shows and pays.
    int totalRewardVal = 0;
    hidePlayPanels();
    co_await waitRealtime(2.0);

    setShown(missionCompleteParent, true);
    setShown(plantBombCompletedParent, ending_.ending == MissionEnding::BombCleared);
    setShown(hostageLevelCompleteParent, ending_.ending == MissionEnding::HostagesFreed);
    setShown(campaignCompleteText, false);
    setLabel(enemiesKilledVal, std::to_string(enemiesKilled));
    setLabel(enemiesKilledBonus, std::to_string(enemiesReward));
    setLabel(headShotsVal, std::to_string(headShots));
    setLabel(headShotsBonus, std::to_string(headshotsReward));
    setLabel(healthRemainingVal, std::to_string(healthRemaining) + "%");
    setLabel(healthRemainingBonus, std::to_string(healthBonusReward));
    co_await waitRealtime(2.0);

    if (levelClearHeading) {
        levelClearHeading->setLocalScale(glm::vec3(2.5f));
        levelClearHeading->setActive(true);
        tweenScale(*levelClearHeading, glm::vec3(1.0f), headingSlamSeconds, "linear", {}, realTime);
    }
    co_await waitRealtime(0.5);
    if (ending_.campaignComplete) popIn(campaignCompleteText);
    popIn(totalRewardParent);
    co_await waitRealtime(0.5);
    popIn(centerLine);
    co_await waitRealtime(0.4);
    popIn(enemiesKilledRow);
    co_await waitRealtime(0.2);

    co_await countUp(totalRewardVal, enemiesReward, firstCountRate);

    popIn(headShotsRow);
    co_await waitRealtime(0.2);
    totalRewardVal += headshotsReward;
    setLabel(totalRewardText, std::to_string(totalRewardVal));
    co_await waitRealtime(0.3);

    popIn(healtBonusRow);
    co_await waitRealtime(0.2);
    co_await countUp(totalRewardVal, totalRewardVal + healthBonusReward, secondCountRate);

    playVideoAd();
    popIn(buttonParent);
    setShown(nextMissionBtn, ending_.hasNextMission);
    if (doubleRewardBtn) doubleRewardBtn->setInteractable(true);
    // The reward reaches the store only here, after the whole count: leaving earlier credits nothing.
    GameConfiguration::SetVariableIntegerGameKeyValue(GameConfiguration::gameCashKey, totalRewardVal);
    totalRewardEarned = totalRewardVal;
    co_await nextFrame();
}

void UIController::doubleReward() {
    const int r = totalRewardEarned;
    totalRewardEarned = 2 * r;
    setLabel(totalRewardText, std::to_string(2 * r));
    GameConfiguration::SetVariableIntegerGameKeyValue(GameConfiguration::gameCashKey, r);
    if (doubleRewardBtn) doubleRewardBtn->setInteractable(false);
}

void UIController::addgrenadeReward() {
    AdsManager::OfferRewardedVideo(RewardCallback(*this, "grenade reward", [this] {
        GameConfiguration::SetVariableIntegerGameKeyValue(StoredKeys::grenadesKey, 1);
        setShown(rewardedgrenade, false);
    }));
}

// The hostage banner alone; a mission won this way records its progress and pays through the
// mission-complete screen like any other win.
void UIController::showHostageLevelComplete() {
    setShown(hudParent, false);
    setShown(hostageLevelCompleteParent, true);
}

void UIController::leaveTo(std::string_view sceneName) {
    play(btnClick);
    engine().clock().setTimeScale(1.0f);
    setShown(loadingScreen, true);
    engine().scenes().loadScene(sceneName);
}

void UIController::restartLevel() { leaveTo(scenes::gameplayRestart); }

// The mission after the one just played: the level on screen is "SelectedLevel" + 1 after clamping,
// so the next one is its number as an index.
void UIController::nextMissionOnClick() {
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSelectedlevel, Globals::currentLevelNumber);
    leaveTo(scenes::gameplayRestart);
}

void UIController::loadMainMenu() { leaveTo(scenes::mainMenu); }

}  // namespace aegis::game
