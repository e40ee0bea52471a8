/*
 * Maps a currency to its stored balance and its word, and carries out a purchase; the outcome goes
 * back as a result, and telling the player is left to the caller.
 */
#include "game/menu/weapon_purchase.h"

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/state/stored_keys.h"

namespace aegis::game {

std::string_view currencyKey(PurchaseType type) {
    return type == PurchaseType::Gold ? StoredKeys::gameGoldKey : StoredKeys::gameCashKey;
}

std::string_view currencyWord(PurchaseType type) { return type == PurchaseType::Gold ? "Gold" : "Cash"; }

PurchaseResult purchaseWeapon(SettingsStore& store, PurchaseType type, int price, std::string_view ownershipKey) {
    // A negative price would add money: a balance of 100 less -50 is 150.
    if (price < 0 || ownershipKey.empty()) {
        Log::line("WeaponStore: refused a purchase of '", ownershipKey, "' at ", price, " ", currencyWord(type));
        return PurchaseResult::Refused;
    }
    const std::string_view key = currencyKey(type);
    const int balance = store.getInt(key, 0);
    if (balance < price) return PurchaseResult::NotEnoughMoney;
    // The flag is not read beforehand, so the caller has to make sure the weapon is not owned yet,
    // or it is charged again.
    store.apply(StoreBatch().setInt(key, balance - price).setInt(ownershipKey, 1));
    return PurchaseResult::Bought;
}

}  // namespace aegis::game
