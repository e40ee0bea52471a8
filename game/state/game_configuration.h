#pragma once
// The game's persistent keys and typed access to the settings store. Every operation is static so
// any part of the game can call it without a reference; each reaches the store of the running
// engine and, when there is none, logs one line and returns the default (setters do nothing).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace aegis {
class AudioClip;
}

namespace aegis::game {

class GameConfiguration : public Component {
public:
    static constexpr std::string_view gameSoundKey = "sound";
    static constexpr std::string_view gameMusicKey = "music";
    static constexpr std::string_view gameCashKey = "Dollars";
    static constexpr std::string_view gameGoldKey = "gold";
    static constexpr std::string_view gameEnergyKey = "energy";
    static constexpr std::string_view gamePlayerLevelKey = "playerLevel";
    static constexpr std::string_view gamePlayerXPKey = "playerXP";
    static constexpr std::string_view gameSelectedWeapon = "selectedWeapon";
    static constexpr std::string_view heliMission = "heali";
    static constexpr std::string_view gameTypeKey = "isSavedGame";
    static constexpr std::string_view gamePlayerNameKey = "playerName";
    static constexpr std::string_view userProfileIcon = "profileIcon";
    static constexpr std::string_view gameSelectedHelmet = "selectedHelmet";
    static constexpr std::string_view gameStartCutSceneKey = "cutScene";
    static constexpr std::string_view gameSelectedlevel = "SelectedLevel";
    static constexpr std::string_view sensitivityKey = "Sensitivity";
    static constexpr std::string_view defaultValueKey = "default";
    // "Played" once the intro cutscene has started; later starts go straight to the menu.
    static constexpr std::string_view introPlayedKey = "Animation";
    static constexpr std::string_view introPlayedValue = "Played";

    static int GetIntegerGameKeyValue(std::string_view keyname);
    static void SetIntegerGameKeyValue(std::string_view keyName, int value);
    // Adds `value` (negative to spend) and stores the sum, never below 0 and, past the largest
    // int, at the largest int rather than wrapping round.
    static void SetVariableIntegerGameKeyValue(std::string_view keyName, int value);
    static float GetFloatGameKeyValue(std::string_view keyName);
    static void SetFloatGameKeyValue(std::string_view keyName, float value);
    // "null" for a key never written.
    static std::string GetStringGameKeyValue(std::string_view keyName);
    static void SetStringGameKeyValue(std::string_view keyName, std::string_view value);
    static bool HasKey(std::string_view keyName);

    // The menus' click: plays the "PlayButton" object's sound while the menu sound is on ("sound" 0).
    static void PlayButtonSound();
    // Another sound of the menus (a purchase) through the same source and switch, over the click.
    static void PlayMenuSound(const std::shared_ptr<const AudioClip>& clip);

    // First run: writes the defaults once, marked by "default" = 1.
    static void CheckForDefaultValues();
    static void AssignDefaultValues();

    // Every scene carries one: the stored volumes and display modes are applied as it starts.
    void awake() override;
};

}  // namespace aegis::game
