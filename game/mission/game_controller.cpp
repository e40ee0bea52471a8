#include "game/mission/game_controller.h"

#include <algorithm>
#include <climits>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/mission/game_mission_link.h"
#include "game/mission/hostage_level_controller.h"
#include "game/mission/mission_progress.h"
#include "game/mission/ui_controller_hud.h"
#include "game/player/player_movement.h"
#include "game/state/game_configuration.h"
#include "game/state/globals.h"
#include "game/state/stored_number.h"

namespace aegis::game {

void GameController::awake() {
    if (!instance_) instance_ = this;
    // The package reports death, kills, head shots and arrivals through this link.
    engine().install<MissionLink>(std::make_unique<GameMissionLink>(*this));
    linkInstalled_ = true;
}

void GameController::onDestroy() {
    if (!linkInstalled_) return;
    auto* link = dynamic_cast<GameMissionLink*>(engine().service<MissionLink>());
    if (link && (!link->controller() || link->controller() == this)) engine().remove<MissionLink>();
}

// Set-up runs at start, once every object of the scene (the player's weapons included) is awake.
void GameController::start() { setUpMission(); }

void GameController::setUpMission() {
    if (!hudGiven_ && ui) useHud(std::make_unique<UiControllerHud>(*ui));
    GameConfiguration::SetStringGameKeyValue(StoredKeys::manualShootKey, "YES");
    if (shootBtn) shootBtn->setActive(GameConfiguration::GetStringGameKeyValue(StoredKeys::manualShootKey) == "YES");
    for (const auto& entry : levels)
        if (entry) entry->setActive(false);

    if (playerWeapons) {
        if (weapons.empty())
            for (std::size_t slot = 0; slot < playerWeapons->weaponCount(); ++slot)
                weapons.emplace_back(playerWeapons->weapon(static_cast<int>(slot)));
        mainGunIndex_ =
            clampStoredIndex(GameConfiguration::gameSelectedWeapon,
                             GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSelectedWeapon),
                             playerWeapons->weaponCount());
        playerWeapons->setFirstWeaponSlot(mainGunIndex_);
    } else {
        Log::line("GameController: no player weapons to equip");
    }

    setTimeScale(1.0f);
    showChosenLevel();
    readGrenadeStock();
    placePlayer();
    if (level) hud_->showLevelStartDetails(level->missionDetails);
    updateAmmoInfo();
    setUpSound();
    if (music) {
        music->bus = AudioBus::Music;  // the settings' music volume, whatever the scene says
        music->volume = 0.0f;
        music->play();
        fade_ = MusicFade::In;
    }
    showMapButtons();
}

void GameController::showChosenLevel() {
    if (levels.empty()) {
        Log::line("GameController: no levels to play");
        return;
    }
    const int index = clampStoredIndex(GameConfiguration::gameSelectedlevel,
                                       GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSelectedlevel),
                                       levels.size());
    // The level shown is the mission played, whichever screen chose it.
    Globals::currentLevelNumber = index + 1;
    GameObject* chosen = levels[static_cast<std::size_t>(index)].get();
    if (!chosen) return;
    chosen->setActive(true);
    level = chosen->getComponent<LevelController>();
    if (!level) {
        Log::line("GameController: level ", chosen->name(), " has no LevelController");
        return;
    }
    level->gc = this;
    // The level being played gives the allowances, whatever other levels woke first.
    level->storeAllowances();
    if (!level->inputController && mainPlayer)
        level->inputController = mainPlayer->getComponentInChildren<PlayerMovement>(true);
}

void GameController::readGrenadeStock() {
    grenadeCount_ = readStoredInt(StoredKeys::grenadesKey, 0, 0, INT_MAX);
    flashCount_ = readStoredInt(StoredKeys::flashbangKey, 0, 0, INT_MAX);
}

void GameController::placePlayer() {
    if (!mainPlayer || !level) return;
    mainPlayer->setPosition(level->playerStartingPosition);
    mainPlayer->setEulerAngles(level->startRotationAngles);
}

void GameController::setUpSound() {
    const int sound = GameConfiguration::GetIntegerGameKeyValue(StoredKeys::inGameSoundKey, 1);
    if (AudioSystem* audio = engine().service<AudioSystem>()) audio->setListenerVolume(sound == 1 ? 1.0f : 0.0f);
}

void GameController::showMapButtons() {
    const bool offersMap = level && !level->NoMap;
    if (mapBtn) mapBtn->setActive(offersMap);
    if (noMapBtn) noMapBtn->setActive(!offersMap);
}

void GameController::update() {
    fadeMusic();
    updateAmmoInfo();
    readGrenadeStock();  // rewarded videos add grenades behind the mission's back
    hud_->updateGrenadeCounter(grenadeCount_);
    hud_->updateFlashCounter(flashCount_);
    if (level) hud_->updateEnemyCount(level->totalEnemiesCount - level->enemiesKilled);
    if (playerCharacter) playerHP_ = static_cast<int>(playerCharacter->Health);
    hud_->updateHealth(playerHP_);
}

void GameController::fadeMusic() {
    if (fade_ == MusicFade::None || !music) return;
    const float target = fade_ == MusicFade::In ? musicVolume : 0.0f;
    const float step = musicFadeRate * engine().clock().deltaTime();
    const float v = music->volume;
    music->volume = v < target ? std::min(target, v + step) : std::max(target, v - step);
    if (music->volume == target) fade_ = MusicFade::None;
}

void GameController::updateAmmoInfo() {
    const PlayerWeapon* weapon = mainWeapon();
    if (weapon) hud_->updateAmmoInfo(weapon->bulletsLeft(), weapon->bulletsPerMagazine());
}

PlayerWeapon* GameController::mainWeapon() const {
    if (mainGunIndex_ >= 0 && static_cast<std::size_t>(mainGunIndex_) < weapons.size())
        if (PlayerWeapon* w = weapons[static_cast<std::size_t>(mainGunIndex_)].get()) return w;
    return playerWeapons ? playerWeapons->weapon(mainGunIndex_) : nullptr;
}

PlayerInput* GameController::packageInput() const {
    if (playerInput) return playerInput.get();
    if (input && input->input) return input->input.get();
    if (playerWeapons)
        if (auto* found = playerWeapons->gameObject().getComponent<PlayerInput>()) return found;
    return mainPlayer ? mainPlayer->getComponentInChildren<PlayerInput>(true) : nullptr;
}

void GameController::setTimeScale(float scale) { engine().clock().setTimeScale(scale); }

bool GameController::claimEnding(MissionEnding ending) {
    if (ending_) return false;  // the first ending stands: a later one in the same visit is ignored
    ending_ = ending;
    Log::line("Mission ", Globals::currentLevelNumber, " ended: ", endingName(ending));
    return true;
}

MissionEndingDetails GameController::endingDetails(MissionEnding ending) const {
    MissionEndingDetails details;
    details.ending = ending;
    details.figures = missionRewards(level ? level->enemiesKilled : 0, headShots_, playerHP_);
    details.hasNextMission = Globals::currentLevelNumber < static_cast<int>(levels.size());
    // Said once the last mission is won with every other one behind the player.
    details.campaignComplete =
        isWin(ending) && !details.hasNextMission && isCampaignComplete(static_cast<int>(levels.size()));
    return details;
}

// Every win: progress for the level played, then the reward count-up (which credits the cash).
void GameController::playWin(MissionEnding ending) {
    if (endingPlayed_) return;
    endingPlayed_ = true;
    if (PlayerInput* in = packageInput()) in->fire = false;
    fade_ = MusicFade::Out;
    recordLevelCleared(Globals::currentLevelNumber - 1, static_cast<int>(levels.size()));
    const MissionEndingDetails details = endingDetails(ending);
    hud_->showEndingDetails(details);
    hud_->showMissionCompleteUI(details.figures);
}

void GameController::playLoss(MissionEnding ending) {
    if (endingPlayed_) return;
    endingPlayed_ = true;
    if (music) music->volume = 0.0f;
    fade_ = MusicFade::None;
    invoke(&GameController::freezeGame, 1.5f);
    // Level 5 teaches the flash-bang to those who failed it once.
    if (Globals::currentLevelNumber == 5) GameConfiguration::SetIntegerGameKeyValue(StoredKeys::level5FailedKey, 1);
    hud_->showEndingDetails(endingDetails(ending));
    hud_->showGameOver();
}

bool GameController::levelHasObjective() const {
    return level && (level->plantedBomb || level->gameObject().getComponent<HostageLevelController>());
}

void GameController::setMissionCompleted() {
    // A bomb or hostage level is won by its objective: its guards all down, the job is still to do.
    if (levelHasObjective()) return;
    // Later kills of a finished mission change nothing.
    if (claimEnding(MissionEnding::KillTarget)) playWin(MissionEnding::KillTarget);
}

void GameController::setGameOver() {
    // A completed mission is not lost afterwards; a death by the blast was already told as such.
    if (claimEnding(MissionEnding::Killed)) playLoss(MissionEnding::Killed);
}

void GameController::freezeGame() { setTimeScale(0.0f); }

void GameController::AddHeadShot() {
    hud_->showHeadShotEffect();
    ++headShots_;
}

}  // namespace aegis::game
