#pragma once
// The store's purchases, one manager for the whole game: the first one made keeps itself across
// scene loads, a second one removes its own object. Reached through `GameStoreManager::Instance()`.
#include <string>
#include <string_view>

#include "game/menu/singleton.h"
#include "game/menu/store_records.h"

namespace aegis::game {

class GameStoreManager : public Singleton<GameStoreManager> {
public:
    static constexpr std::string_view singletonName = "GameStoreManager";

    // Buys the pack when its currency's balance covers the price, then refreshes the top bar's
    // balances. Short of money nothing happens.
    void PurchaseProduct(const SubCategoryAttributes& item);

    void awake() override { claimInstance(); }
};

}  // namespace aegis::game
