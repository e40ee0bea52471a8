#pragma once
// Opening a web page from the menu: through the platform's opener, which takes http and https
// addresses only and never runs a shell.
#include <string_view>

namespace aegis::game {

// False (logged) when no opener is installed or the address is refused.
bool openWebPage(std::string_view address);
// This game's page in the store.
bool openOwnStorePage();
// The store page of another game, by its package identifier.
bool openStorePageOf(std::string_view packageIdentifier);

}  // namespace aegis::game
