#pragma once
// Buttons that open privacy-policy pages through the platform's opener: `PolicyUI` the page of the
// publisher account it names (`None` opens nothing), `PolicyUIButton` the game's own page.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace aegis::game {

enum class Accounts {
    None,
    AegisStudio,
    AegisStudioArcade,
    AegisStudioKids,
    NorthgateGames,
    NorthgateMobile,
    RedHarborGames,
    RedHarborPuzzles,
    TallPinesInteractive,
    TallPinesCasual,
};
// The accounts as scene data names them, in order.
inline constexpr std::array<std::string_view, 10> accountsNames{"None",
                                                                "AegisStudio",
                                                                "AegisStudioArcade",
                                                                "AegisStudioKids",
                                                                "NorthgateGames",
                                                                "NorthgateMobile",
                                                                "RedHarborGames",
                                                                "RedHarborPuzzles",
                                                                "TallPinesInteractive",
                                                                "TallPinesCasual"};

// The privacy page of an account; empty for `None` (and for any value outside the list).
std::string_view privacyPageOf(Accounts account);
// The game's own privacy page.
inline constexpr std::string_view gamePrivacyPage = "https://operation-aegis.example/privacy";

class PolicyUI : public Component {
public:
    Accounts accountName = Accounts::None;
    void PrivacyPolicyBtn();
};

class PolicyUIButton : public Component {
public:
    void PrivacyPolicyBtn();
};

}  // namespace aegis::game
