#pragma once
// The one controller of the gameplay scene: sets the chosen level and weapon up, feeds the HUD
// every frame, answers the start, pause, hint and map buttons and the combat buttons, runs the bomb
// and hostage objectives, and ends the mission through one latch: won (kill target, bomb cleared,
// hostages freed) with its reward figures, or lost (killed, time out, blast) with its cause.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/hud/ui_controller.h"
#include "game/mission/level_controller.h"
#include "game/mission/mission_ending.h"
#include "game/mission/moble_input_controller.h"
#include "game/mission/mission_hud.h"
#include "game/player/player_health.h"
#include "game/player/player_input.h"
#include "game/player/player_weapons.h"

namespace aegis::game {

class GameController : public Component {
public:
    std::vector<Ref<PlayerWeapon>> weapons;  // filled from playerWeapons when left empty
    Ref<PlayerWeapons> playerWeapons;
    Ref<MobleInputController> input;
    Ref<PlayerInput> playerInput;  // the package's input flags: input's own when left empty
    Ref<LevelController> level;    // set at set-up to the level shown
    Ref<GameObject> mainPlayer;
    Ref<GameObject> playerBody;
    Ref<UIController> ui;
    std::vector<Ref<GameObject>> levels;
    Ref<GameObject> falseEffectObj;
    Ref<AudioSource> music;
    std::vector<std::shared_ptr<const AudioClip>> deathClips;
    std::vector<Ref<GameObject>> allMiniMaps;
    Ref<GameObject> noMap;
    Ref<GameObject> mapBtn;
    Ref<GameObject> noMapBtn;
    Ref<GameObject> shootBtn;
    std::vector<std::shared_ptr<const AudioClip>> flashSound;
    Ref<PlayerHealth> playerCharacter;
    bool isIconOnMapCreated = false;

    static constexpr float musicVolume = 0.4f;
    static constexpr float musicFadeRate = 0.5f;  // volume per second

    // The first controller created that still lives.
    static GameController* instance() { return instance_.get(); }

    // The HUD face the mission talks to; made from `ui` at set-up unless one was given before.
    // Until then (and when given none) it is a HUD that shows nothing, so the mission never asks.
    void useHud(std::unique_ptr<MissionHud> hud) {
        hudGiven_ = hud != nullptr;
        hud_ = hudGiven_ ? std::move(hud) : std::make_unique<NullMissionHud>();
    }
    MissionHud& hud() const { return *hud_; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Mission flow.
    void updateAmmoInfo();
    void startMissionOnClick();
    void setMissionCompleted();
    void setGameOver();
    void freezeGame();
    void AddHeadShot();
    // A hit of the player's weapons on a scripted enemy: opens the fight, counts a head shot on an
    // "EnemyHead" object and hands the hit to the enemy found on the object or its parents: a
    // scripted enemy's `takeHit`, else whatever takes shots there.
    void hitEnemy(float damage, GameObject& enemyObj, const glm::vec3& direction);
    void showFlashEffect();
    void pauseGameOnClick();
    void resumeGameOnclick();
    void showHintOnClick();
    void hintGotItOnClick();
    void doubleRewardOnClick();
    void creaateIconOnMap();

    // Weapons and grenades.
    void onFireBtnDown();
    void onFireBtnUp();
    void reloadWeapon();
    void stopReload();
    void Zooming();
    void Crouch(bool status);
    void Jump(bool status);
    void selectMainGun();
    void throughGrenade(bool status);
    void ShowGun();
    void selectBomb(int index);
    void CustomFlashBang();

    // Bomb objectives. The bomb is carried from its pick-up (showBombBtn) until planted; the
    // plant button is pressable only while it is carried inside the plant zone.
    void showBombBtn();
    void enablePlantBomb();
    void leavePlantZone();
    void plantBombOnClick();
    void ChangePlayerPosition();
    void detotanteBomb();
    void clearBombLevel();

    // Hostage objectives.
    void takePlayerInput();
    void showHintMenu();
    void hitPipe();
    void setHostageLevelCompleted();
    void hostagesBurnt();

    int headShots() const { return headShots_; }
    int playerHP() const { return playerHP_; }
    int mainGunIndex() const { return mainGunIndex_; }
    bool isGrenadeSelected() const { return isGrenadeSelected_; }
    int grenadeCount() const { return grenadeCount_; }
    int flashCount() const { return flashCount_; }
    bool missionEnded() const { return ending_.has_value(); }
    std::optional<MissionEnding> ending() const { return ending_; }
    bool bombCarried() const { return bombCarried_; }
    bool bombPlanted() const { return bombPlanted_; }

    // Distance from the planted bomb the player must keep to live through the blast.
    static constexpr float safeBlastDistance = 7.0f;
    static constexpr float blastPlayerDamage = 200.0f;
    static constexpr float blastEnemyDamage = 100.0f;

private:
    enum class MusicFade { None, In, Out };

    void setUpMission();
    void showChosenLevel();
    void placePlayer();
    void setUpSound();
    void showMapButtons();
    void readGrenadeStock();
    void fadeMusic();
    PlayerInput* packageInput() const;
    PlayerWeapon* mainWeapon() const;
    void setTimeScale(float scale);
    // The one latch of every ending: true for the first ending of the mission, false afterwards.
    bool claimEnding(MissionEnding ending);
    // A bomb (the level has a bomb to plant) or hostage level: won by its objective, not its kills.
    bool levelHasObjective() const;
    void playWin(MissionEnding ending);
    void playLoss(MissionEnding ending);
    MissionEndingDetails endingDetails(MissionEnding ending) const;
    Routine breakPipes();

    static inline Ref<GameController> instance_;
    std::unique_ptr<MissionHud> hud_ = std::make_unique<NullMissionHud>();
    bool hudGiven_ = false;
    int playerHP_ = 100;
    int headShots_ = 0;
    bool isGrenadeSelected_ = false;
    int mainGunIndex_ = 0;
    int grenadeCount_ = 0;
    int flashCount_ = 0;
    std::optional<MissionEnding> ending_;  // the first ending reached; later ones change nothing
    bool endingPlayed_ = false;            // its screen has been shown
    bool bombCarried_ = false;
    bool bombPlanted_ = false;
    bool inPlantZone_ = false;
    bool pipesHit_ = false;
    bool started_ = false;  // the briefing's start runs once: a second start would walk past the first point
    bool linkInstalled_ = false;
    MusicFade fade_ = MusicFade::None;
};

}  // namespace aegis::game
