/*
 * Runs a purchase against the settings store and, only if it went through, logs it and has the
 * menu refresh its figures.
 */
#include "game/menu/game_store_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/menu/pack_purchase.h"
#include "game/menu/ui_manager.h"

namespace aegis::game {

void GameStoreManager::PurchaseProduct(const SubCategoryAttributes& item) {
    auto* store = engine().service<SettingsStore>();
    if (!store) return;
    const PurchaseResult result = purchasePack(*store, item);
    if (result == PurchaseResult::NotEnoughMoney)
        Log::line("GameStoreManager: not enough ", currencyWord(item.purchaseType), " for '", item.itemName, "'");
    // Being short of money has been logged by now; any other failure ends here without a message.
    if (result != PurchaseResult::Bought) return;
    Log::line("GameStoreManager: bought '", item.itemName, "' (+", item.itemQuantity, " ", item.itemKey, ")");
    // The purchase already stands at this point, so a missing UIManager costs only the refresh.
    if (UIManager* ui = UIManager::Instance()) ui->UpdateValues();
}

}  // namespace aegis::game
