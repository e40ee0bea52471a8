// The main menu's more-games entries on the navigation manager.
#include <array>
#include <string_view>

#include "game/menu/external_links.h"
#include "game/menu/ui_manager.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
namespace {

// Both views point at string literals, which live as long as the program, so a copy of the entry
// can be kept by a button action.
struct OtherGame {
    std::string_view name;
    std::string_view packageIdentifier;
};

// The studio's other games, choices 1 to 4.
constexpr std::array<OtherGame, 4> otherGames{{
    {"Harbor Siege", "com.aegisstudio.harborsiege"},
    {"Mountain Sniper Ops", "com.aegisstudio.mountainsniper"},
    {"Desert Strike Squad", "com.aegisstudio.desertstrike"},
    {"Urban Rescue Unit", "com.aegisstudio.urbanrescue"},
}};

}  // namespace

void UIManager::OpenMoreGames() {
    GoToScreen(UIScreenType::SelectMap);
    GameConfiguration::PlayButtonSound();
}

void UIManager::MoreGamesGame(int _choice) {
    // Choices count from 1, so 3 picks index 2, Desert Strike Squad. Numbers outside the list,
    // such as 0 or 5, lead to the LevelSelection screen instead of a popup.
    if (_choice < 1 || _choice > static_cast<int>(otherGames.size())) {
        GoToScreen(UIScreenType::LevelSelection);
        GameConfiguration::PlayButtonSound();
        return;
    }
    if (!popup) return;
    // Copied because the "Yes" action captures it by value and runs after this method has
    // returned.
    const OtherGame game = otherGames[static_cast<std::size_t>(_choice - 1)];
    // Shown on the popup itself: no dimming, and "Yes" leaves it open.
    popup->Show(PopupInEffects::Top, UIPopupType::TwoButtonPopup, "Great!!",
                "Would you like to download '" + std::string(game.name) + "' from our playstore?",
                {{"Yes", [game] { openStorePageOf(game.packageIdentifier); }}, {"No", [this] {
                                                                                    // Tested again because the press comes later, when
                                                                                    // the popup may be gone.
                                                                                    if (popup) popup->Dismiss();
                                                                                }}});
}

}  // namespace aegis::game
