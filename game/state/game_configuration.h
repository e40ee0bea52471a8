#pragma once
// The game's persistent keys and typed access to the settings store. Every operation is static so
// any part of the game can call it without a reference; each reaches the store of the running
// engine and, when there is none, logs one line and returns the default (setters do nothing).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/state/stored_keys.h"

namespace aegis {
class AudioClip;
}

namespace aegis::game {

// The keys are StoredKeys' (stored_keys.h), so GameConfiguration::gameCashKey names "Dollars" as the
// rest of the game knows it.
class GameConfiguration : public Component, public StoredKeys {
public:
    // What "Animation" holds once the intro cutscene has started; later starts go straight to the menu.
    static constexpr std::string_view introPlayedValue = "Played";
    // What a string read gives for a key never written, unless the caller says otherwise.
    static constexpr std::string_view missingValue = "null";

    // Each read gives `defaultValue` for a key never written (or stored with another type).
    static int GetIntegerGameKeyValue(std::string_view keyname, int defaultValue = 0);
    static void SetIntegerGameKeyValue(std::string_view keyName, int value);
    // Adds `value` (negative to spend) and stores the sum, never below 0 and, past the largest
    // int, at the largest int rather than wrapping round.
    static void SetVariableIntegerGameKeyValue(std::string_view keyName, int value);
    static float GetFloatGameKeyValue(std::string_view keyName, float defaultValue = 0.0f);
    static void SetFloatGameKeyValue(std::string_view keyName, float value);
    static std::string GetStringGameKeyValue(std::string_view keyName, std::string_view defaultValue = missingValue);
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
