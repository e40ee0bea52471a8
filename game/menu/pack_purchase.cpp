#include "game/menu/pack_purchase.h"

#include <string>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/menu/menu_rewards.h"

namespace aegis::game {

PurchaseResult purchasePack(SettingsStore& store, const SubCategoryAttributes& item) {
    const bool knownCurrency = item.purchaseType == PurchaseType::Cash || item.purchaseType == PurchaseType::Gold;
    if (!knownCurrency || item.itemPrice < 0 || item.itemQuantity < 0 || item.itemKey.empty()) {
        Log::line("GameStoreManager: refused the pack '", item.itemName, "' (", item.itemQuantity, " under '",
                  item.itemKey, "' at ", item.itemPrice, ")");
        return PurchaseResult::Refused;
    }
    const std::string balanceKey(currencyKey(item.purchaseType));
    const int balance = store.getInt(balanceKey, 0);
    if (balance < item.itemPrice) return PurchaseResult::NotEnoughMoney;
    const int left = balance - item.itemPrice;
    StoreBatch batch;
    // Two writes of one key in a batch would keep only the last: a pack of the currency it is paid
    // in is worked out in one value.
    if (item.itemKey == balanceKey)
        batch.setInt(balanceKey, addedToBalance(left, item.itemQuantity));
    else
        batch.setInt(balanceKey, left)
            .setInt(item.itemKey, addedToBalance(store.getInt(item.itemKey, 0), item.itemQuantity));
    store.apply(batch);
    return PurchaseResult::Bought;
}

}  // namespace aegis::game
