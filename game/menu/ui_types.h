#pragma once
// The menu's screens, popup layouts and popup slide directions, with the screens' display names.
#include <cstdint>
#include <string_view>

namespace aegis::game {

enum class UIScreenType : std::int32_t {
    MainMenu = 0,
    Settings = 1,
    LevelSelection = 2,
    WeaponSelection = 3,
    Loading = 4,
    Store = 5,
    SelectMap = 6,
};
inline constexpr int uiScreenTypeCount = 7;

enum class UIPopupType : std::int32_t { OneButtonPopup = 0, TwoButtonPopup = 1, LoadingPopup = 2 };

enum class PopupInEffects : std::int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// What the title bar shows for the screen; "" for a value outside the list.
std::string_view screenDisplayName(UIScreenType type);
// The member's own name ("Store"), for log lines; "" for a value outside the list.
std::string_view screenMemberName(UIScreenType type);

}  // namespace aegis::game
