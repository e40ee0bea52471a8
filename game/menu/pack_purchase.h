#pragma once
// Paying for a store pack: the charge and what the pack adds land in one batch write of the
// settings store, so a crash between the two can neither take the price for nothing nor hand out
// a pack free.
#include "game/menu/store_records.h"
#include "game/menu/weapon_purchase.h"

namespace aegis {
class SettingsStore;
}

namespace aegis::game {

// Charges the pack's price in its currency and adds its quantity under its key (never past the
// largest int), both or neither. A balance equal to the price is enough. A pack whose key is its
// own currency is charged and credited in the one value. A negative price or quantity, an empty
// key or an unknown currency is refused (logged) without a write.
PurchaseResult purchasePack(SettingsStore& store, const SubCategoryAttributes& item);

}  // namespace aegis::game
