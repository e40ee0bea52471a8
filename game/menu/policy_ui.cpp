/*
 * Finds an account's privacy page by using the enum value as an index into a table, and has the
 * two buttons open a page through openWebPage.
 */
#include "game/menu/policy_ui.h"

#include <cstddef>

#include "engine/core/log.h"
#include "game/menu/external_links.h"

namespace aegis::game {
namespace {

// One page per publisher; an account's second label shares its publisher's page.
constexpr std::array<std::string_view, 10> privacyPages{
    "",
    gamePrivacyPage,
    gamePrivacyPage,
    "https://operation-aegis.example/privacy/kids",
    "https://northgate-games.example/privacy",
    "https://northgate-games.example/privacy",
    "https://redharbor.example/privacy-policy",
    "https://redharbor.example/privacy-policy",
    "https://tallpines.example/legal/privacy",
    "https://tallpines.example/legal/privacy",
};
// This compares sizes only; the order of the rows has to follow Accounts by hand.
static_assert(privacyPages.size() == accountsNames.size());

}  // namespace

std::string_view privacyPageOf(Accounts account) {
    const auto index = static_cast<std::size_t>(account);
    // A value of -1 becomes a huge index here and gives the empty view, which PolicyUI's button
    // takes as nothing to open.
    return index < privacyPages.size() ? privacyPages[index] : std::string_view{};
}

void PolicyUI::PrivacyPolicyBtn() {
    const std::string_view page = privacyPageOf(accountName);
    if (page.empty()) return;
    openWebPage(page);
}

void PolicyUIButton::PrivacyPolicyBtn() { openWebPage(gamePrivacyPage); }

}  // namespace aegis::game
