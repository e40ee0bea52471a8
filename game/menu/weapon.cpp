/*
 * Works out a weapon's figures from its record and its owned and equipped state from the stored
 * values, anew on each call, so no cached state goes stale after a purchase.
 */
#include "game/menu/weapon.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

std::string Weapon::weaponName() const { return record ? record->weaponName : gameObject().name(); }

int Weapon::weaponDamage() const {
    // The damage of all pellets together, rounded to the nearest whole number: 9 pellets of 12.5
    // make 112.5, shown as 113.
    return record ? static_cast<int>(std::lround(record->damage * record->pellets)) : 0;
}

int Weapon::weaponClipSize() const { return record ? record->magazineSize : 0; }

int Weapon::weaponRange() const { return record ? static_cast<int>(std::lround(record->range)) : 0; }

bool Weapon::isOwned() const {
    return !isWeaponPurchaseable || GameConfiguration::GetIntegerGameKeyValue(weaponName()) == 1;
}

bool Weapon::isEquipped() const {
    return GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSelectedWeapon) == weaponIndex;
}

}  // namespace aegis::game
