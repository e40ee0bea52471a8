/*
 * Turns a screen value into its texts through one table indexed by the value itself; both lookups
 * share a single range check.
 */
#include "game/menu/ui_types.h"

#include <array>

namespace aegis::game {
namespace {

struct ScreenNames {
    std::string_view member;
    std::string_view display;
};

// Rows follow the enum's values: SelectMap is 6 and takes the seventh row. Raising
// uiScreenTypeCount without adding a row would leave that screen with empty texts.
constexpr std::array<ScreenNames, uiScreenTypeCount> names{{
    {"MainMenu", "Main Menu"},
    {"Settings", "Settings"},
    {"LevelSelection", "Level Selection"},
    {"WeaponSelection", "Weapon Selection"},
    {"Loading", "Loading"},
    {"Store", "Store"},
    {"SelectMap", "Map Select"},
}};

const ScreenNames* namesOf(UIScreenType type) {
    // A cast can put a value such as -1 or 7 into the enum, so both ends are checked before
    // indexing.
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < uiScreenTypeCount ? &names[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

std::string_view screenDisplayName(UIScreenType type) {
    const ScreenNames* n = namesOf(type);
    return n ? n->display : std::string_view{};
}

std::string_view screenMemberName(UIScreenType type) {
    const ScreenNames* n = namesOf(type);
    return n ? n->member : std::string_view{};
}

}  // namespace aegis::game
