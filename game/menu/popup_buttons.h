#pragma once
// What a popup's buttons say and do: entry 0 is the first button, entry 1 the second.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace aegis::game {

using PopupButton = std::pair<std::string, std::function<void()>>;
using PopupButtons = std::vector<PopupButton>;

}  // namespace aegis::game
