#pragma once
// Weapon slots are numbered 0, 1, 2... in the order of the mission's weapon list. The menu's stored
// "selectedWeapon" picks the first slot; a number outside the list is brought into it.
#include <cstddef>

namespace aegis::game {

// `stored` clamped into 0..slotCount-1 (0 for an empty list), with a log line when it was outside.
int clampWeaponSlot(int stored, std::size_t slotCount);

}  // namespace aegis::game
