#pragma once
// Which web addresses the game may hand to the desktop: plain http and https pages only. Anything
// else (file:, javascript:, custom schemes, text with spaces or control characters) is refused, so a
// link from scene data or a setting can never become a local file, a script or a second argument.
#include <string>
#include <string_view>

namespace aegis {

// True for "http://host..." or "https://host..." (scheme in any letter case) with a host and no
// space or control character anywhere.
bool isOpenableWebAddress(std::string_view address);

// The address as it may appear inside one log line: control characters written as \xNN.
std::string printableAddress(std::string_view address);

}  // namespace aegis
