#pragma once
// Paying for a weapon. The charge and the ownership flag are one batch write of the settings
// store: after a crash the weapon is either paid for and owned, or neither.
#include <cstdint>
#include <string_view>

namespace aegis {
class SettingsStore;
}

namespace aegis::game {

enum class PurchaseType : std::int32_t { Cash = 0, Gold = 1 };

// The balance a currency is kept under ("Dollars", "gold") and its word in messages ("Cash", "Gold").
std::string_view currencyKey(PurchaseType type);
std::string_view currencyWord(PurchaseType type);

enum class PurchaseResult { Bought, NotEnoughMoney, Refused };

// Charges `price` in `type` and stores 1 under `ownershipKey`, both or neither. A balance equal to
// the price is enough. A negative price or an empty key is refused (logged) without a write.
PurchaseResult purchaseWeapon(SettingsStore& store, PurchaseType type, int price, std::string_view ownershipKey);

}  // namespace aegis::game
