#pragma once
// Every key the game reads or writes in the settings store, each spelt once. The texts are what
// players' stored files hold: they never change, whatever a constant's name. `GameConfiguration`
// offers them under its own name too (GameConfiguration::gameCashKey is StoredKeys::gameCashKey).
// Keys that come from data (a weapon's `weaponName`, a store pack's `itemKey`, a level item's
// `lvl_name`) are set per record and have no constant here.
#include <array>
#include <string>
#include <string_view>

namespace aegis::game {

struct StoredKeys {
    // First run: "default" = 1 once the defaults below were written.
    static constexpr std::string_view defaultValueKey = "default";
    static constexpr std::string_view gameMusicKey = "music";              // int, written at first run only
    static constexpr std::string_view gamePlayerLevelKey = "playerLevel";  // int, first run only
    static constexpr std::string_view gamePlayerXPKey = "playerXP";        // int, first run only
    static constexpr std::string_view gamePlayerNameKey = "playerName";    // string, first run only

    // Balances: int, never below 0.
    static constexpr std::string_view gameCashKey = "Dollars";
    static constexpr std::string_view gameGoldKey = "gold";

    // Sound and controls.
    static constexpr std::string_view gameSoundKey = "sound";          // int: the menus' click, 0 on
    static constexpr std::string_view inGameSoundKey = "Sound";        // int: the missions' sound, 1 on (default)
    static constexpr std::string_view sensitivityKey = "Sensitivity";  // float: look sensitivity 0..1
    static constexpr std::string_view sensitivitySliderKey = "MySliderValue";    // float: the pause menu's slider
    static constexpr std::string_view manualShootKey = "isManualShoot";          // string: "YES" fires by hand
    static constexpr std::string_view musicVolumeKey = "MusicVolume";            // float 0..1, default 1
    static constexpr std::string_view effectsVolumeKey = "EffectsVolume";        // float 0..1, default 1
    static constexpr std::string_view mouseSensitivityKey = "MouseSensitivity";  // float 0..1, default 0.5
    static constexpr std::string_view invertYKey = "InvertY";                    // int 0/1, default 0
    static constexpr std::string_view fullscreenKey = "Fullscreen";              // int 0/1, default 0
    static constexpr std::string_view vsyncKey = "VSync";                        // int 0/1, default 1
    static constexpr std::string_view showFpsKey = "ShowFPS";                    // int 0/1, default 0
    static constexpr std::string_view autoReloadKey = "AutoReload";              // int, on unless 0 (default 1)
    // float: 0 automatic (the default), else the fixed share of the window's resolution, 0.5..1
    static constexpr std::string_view renderScaleKey = "RenderScale";

    // Weapons and the campaign.
    static constexpr std::string_view gameSelectedWeapon = "selectedWeapon";   // int: the equipped slot
    static constexpr std::string_view gameSelectedlevel = "SelectedLevel";     // int: index into the level list
    static constexpr std::string_view totalLevelClearKey = "TotalLevelClear";  // int: level buttons open
    static constexpr std::string_view levelsClearedKey = "LevelsCleared";      // int: highest numbered level cleared
    static constexpr std::string_view grenadesKey = "Grenades";                // int: frag grenades in stock
    static constexpr std::string_view flashbangKey = "Flashbang";              // int: flash-bangs left
    static constexpr std::string_view level5FailedKey = "isLevel5FailedOnce";  // int: read only
    // "Level " + a level's number: 1 when it is unlocked.
    static constexpr std::string_view levelUnlockedKeyPrefix = "Level ";
    // "mylevel" + a selected index: "Clear" when that level was completed.
    static constexpr std::string_view levelClearedKeyPrefix = "mylevel";
    static std::string levelUnlockedKey(int levelNumber) {
        return std::string(levelUnlockedKeyPrefix) + std::to_string(levelNumber);
    }
    static std::string levelClearedKey(int levelIndex) {
        return std::string(levelClearedKeyPrefix) + std::to_string(levelIndex);
    }

    // The menus.
    static constexpr std::string_view firstTimeKey = "firsttime";                      // int: the menu started before
    static constexpr std::string_view firstTimeDailyBonusKey = "FirstTimeDailyBonus";  // int
    static constexpr std::string_view dailyBonusDayKey = "DailyBonusDay";  // int: days since 1970 of the last bonus
    static constexpr std::string_view panelOpenKey = "panel_open";         // int: the side panel open
    static constexpr std::string_view isRatedKey = "isRated";              // int
    static constexpr std::string_view isPlayedOnceKey = "isPlayedOnce";    // int
    static constexpr std::string_view policyAgreedKey = "PolicyAgreed";    // float: non-zero once agreed
    static constexpr std::string_view gameTypeKey = "isSavedGame";         // string: "NewGame" or "LoadGame"
    static constexpr std::string_view heliMission = "heali";               // deleted by a new game
    // The videos watched towards each free-cash pack, by the pack's number less one.
    static constexpr std::array<std::string_view, 3> freeCashPackKeys{"pack1", "pack2", "pack3"};
    // The intro: "Played" once it has run.
    static constexpr std::string_view introPlayedKey = "Animation";

    // Named and never read or written.
    static constexpr std::string_view gameEnergyKey = "energy";
    static constexpr std::string_view userProfileIcon = "profileIcon";
    static constexpr std::string_view gameSelectedHelmet = "selectedHelmet";
    static constexpr std::string_view gameStartCutSceneKey = "cutScene";
};

}  // namespace aegis::game
