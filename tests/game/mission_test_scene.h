/*
 * A test calls mission(), which creates the hidden levels, the player and the controller, gives
 * the controller a recording HUD and plays the one frame in which it sets itself up. The test then
 * drives the mission through gc and rig, and reads the outcome from hud, the stored keys and the
 * world's objects. Anything setup reads, such as SelectedLevel, has to be stored before mission()
 * is called. The raw pointers kept in the fixture own nothing and are good only while the objects
 * behind them exist.
 */
#pragma once
// A mission built in code on the player range: levels that each carry a LevelController (hidden, as
// the gameplay scene holds them), a mission controller wired to the player, and a HUD that keeps
// what the mission tells it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"
#include "game/mission/mission_hud.h"
#include "game/mission/register_mission_components.h"
#include "game/state/game_configuration.h"
#include "game/state/globals.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {

// Calls that carry details are kept in lists, so a test can check both how often something was
// shown and with what; the others only count or set a flag.
class RecordingHud : public MissionHud {
public:
    void showLevelStartDetails(const std::string& details) override { briefings.push_back(details); }
    void showHud() override { ++hudShown; }
    void updateAmmoInfo(int left, int total) override { ammo = {left, total}; }
    void updateGrenadeCounter(int grenades) override { grenadeCounter = grenades; }
    void updateFlashCounter(int flashBangs) override { flashCounter = flashBangs; }
    void updateEnemyCount(int left) override { enemiesLeft = left; }
    void updateHealth(int health) override { this->health = health; }
    void showPauseMenu() override { paused = true; }
    void hidePauseMenu() override { paused = false; }
    void showHintDetails(const std::string& hint) override { hints.push_back(hint); }
    // Emptying the list means that hints holds only what has been shown since the last close, not
    // the whole history.
    void closeHint() override { hints.clear(); }
    void showMissionCompleteUI(const MissionRewards& rewards) override { completions.push_back(rewards); }
    void showGameOver() override { ++gameOvers; }
    void showGrenadeBtns() override { ++grenadeButtonsShown; }
    void showBombBtn() override {
        bombBtnShown = true;
        // A button that is shown starts out unpressable, so the controller has to call
        // enableBombBtn() after showBombBtn(), never before. This is also the only place where the
        // flag is cleared.
        bombBtnPressable = false;
    }
    void enableBombBtn() override { bombBtnPressable = true; }
    void showHeadShotEffect() override { ++headShotEffects; }
    void btnClick() override { ++clicks; }
    void doubleReward() override { ++doubleRewards; }
    void showEndingDetails(const MissionEndingDetails& details) override { endings.push_back(details); }
    void hideBombBtn() override { bombBtnShown = false; }
    void showBombTimer() override { ++bombTimers; }

    std::vector<MissionEndingDetails> endings;
    bool bombBtnShown = false, bombBtnPressable = false;
    int bombTimers = 0;
    std::vector<std::string> briefings, hints;
    std::vector<MissionRewards> completions;
    // The -1 values mean that the HUD was never told, which keeps a missing update apart from a
    // real zero.
    std::pair<int, int> ammo{-1, -1};
    int hudShown = 0, grenadeCounter = -1, flashCounter = -1, enemiesLeft = -1, health = -1;
    int gameOvers = 0, grenadeButtonsShown = 0, headShotEffects = 0, clicks = 0, doubleRewards = 0;
    bool paused = false;
};

// The defaults make a mission that three kills win and that grants no grenades or flash-bangs.
// Tests lean on the 3, so changing it changes when their missions end.
struct LevelSetup {
    int totalEnemiesCount = 3;
    int grenades = 0;
    int flashBangs = 0;
    std::string missionDetails = "Clear the warehouse";
    std::string hintText = "Use cover";
};

class MissionTest : public PlayerRange {
protected:
    MissionTest() {
        registerMissionComponents(types);
        addWeapon("pistol");
        addWeapon("rifle");
        // Globals are static and outlive a test, so they are put back here to keep one test's
        // level or flash choice out of the next.
        Globals::currentLevelNumber = 1;
        Globals::isFlashSelected = false;
    }

    // Hidden level objects, one per entry.
    void addLevels(const std::vector<LevelSetup>& setups) {
        // Appends to levelObjects without clearing it first, so a second call in one test adds to
        // the levels already listed.
        for (std::size_t i = 0; i < setups.size(); ++i) {
            GameObject& o = engine.world().createObject("Level" + std::to_string(i + 1));
            o.setActive(false);
            LevelController& level = o.addComponent<LevelController>();
            level.totalEnemiesCount = setups[i].totalEnemiesCount;
            level.GrenadesValue = setups[i].grenades;
            level.FlashbangsValue = setups[i].flashBangs;
            level.missionDetails = setups[i].missionDetails;
            level.hintText = setups[i].hintText;
            // Each level starts the player 10 units further along x: index 0 at (0, 0, 5) and
            // index 2 at (20, 0, 5).
            level.playerStartingPosition = {static_cast<float>(i) * 10.0f, 0.0f, 5.0f};
            levelObjects.push_back(&o);
        }
    }

    // The mission controller, set up on the first frame played.
    GameController& mission(std::vector<LevelSetup> setups = {LevelSetup{}}) {
        // The levels and the player have to exist before the controller is configured, because its
        // setup below copies pointers to both.
        addLevels(setups);
        rig = player({"pistol", "rifle"});
        GameObject& grenade = engine.world().createObject("GrenadeInHand", rig.root);
        grenade.setActive(false);
        rig.weapons->grenadeList = {&grenade};
        GameObject& flash = engine.world().createObject("FlashOverlay");
        flash.setActive(false);
        GameObject& musicObject = engine.world().createObject("Music");
        auto& musicSource = musicObject.addComponent<AudioSource>();
        GameObject& controller = engine.world().createObject("GameController");
        gc = &addConfigured<GameController>(controller, [&](GameController& c) {
            c.playerWeapons = rig.weapons;
            c.playerInput = rig.input;
            c.mainPlayer = rig.root;
            c.playerBody = rig.root;
            c.playerCharacter = rig.health;
            c.falseEffectObj = &flash;
            c.music = &musicSource;
            c.flashSound = {std::make_shared<AudioClip>("bang", 0.5)};
            // Takes in the whole list, including levels from an earlier mission() in the same
            // test. A test that builds several missions must empty levelObjects in between.
            for (GameObject* o : levelObjects) c.levels.emplace_back(o);
        });
        auto recording = std::make_unique<RecordingHud>();
        // The plain pointer is taken before ownership moves to the controller, and it dangles once
        // the controller lets go of the HUD.
        hud = recording.get();
        gc->useHud(std::move(recording));
        // The HUD is handed over before this frame, so that whatever the controller tells it
        // during setup is recorded too.
        play(1);
        return *gc;
    }

    // The index counts from 0 and is not checked, so it must lie within the levels added.
    LevelController& level(std::size_t index) const { return *levelObjects[index]->getComponent<LevelController>(); }
    int stored(const char* key) const { return GameConfiguration::GetIntegerGameKeyValue(key); }
    float timeScale() { return engine.clock().timeScale(); }

    std::vector<GameObject*> levelObjects;
    PlayerRig rig;
    GameController* gc = nullptr;
    RecordingHud* hud = nullptr;
};

}  // namespace aegis::game::testing
