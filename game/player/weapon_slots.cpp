/*
 * Brings a stored slot number into the weapon list's range.
 */
#include "game/player/weapon_slots.h"

#include <algorithm>

#include "engine/core/log.h"

namespace aegis::game {

int clampWeaponSlot(int stored, std::size_t slotCount) {
    // For three weapons last is 2, so a stored 5 becomes 2.
    const int last = slotCount == 0 ? 0 : static_cast<int>(slotCount) - 1;
    const int slot = std::clamp(stored, 0, last);
    if (slot != stored)
        Log::line("Player: weapon slot ", stored, " is outside the weapon list (", slotCount, " weapons); using slot ",
                  slot);
    return slot;
}

}  // namespace aegis::game
