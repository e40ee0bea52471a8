#pragma once
// The store's records, set up with the menu scene: category tabs, each with its packs. A pack costs
// cash or gold and adds a fixed quantity to a stored value of its own ("gold" for a gold pack).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "game/menu/weapon_purchase.h"

namespace aegis::game {

// Carried with a pack's record; nothing reads it.
struct WatchVideoAttributes {
    bool isItemAvaiableOnRewardedVideo = false;
    int totalVideosCount = 0;
};

// One pack.
struct SubCategoryAttributes {
    std::string itemName;  // its title
    PurchaseType purchaseType = PurchaseType::Cash;
    int itemQuantity = 0;  // added under `itemKey` on purchase
    std::shared_ptr<const Sprite> itemSprite;
    int itemPrice = 0;    // in the chosen currency
    std::string itemKey;  // the stored value the pack adds to
    WatchVideoAttributes watchVideo;
};

// One tab of the store; its caption is also its identity.
struct StoreCategory {
    std::string category;
    std::shared_ptr<const Sprite> sprSelected, sprUnSelected;
    std::shared_ptr<const Sprite> sprCategoryIcon;
    bool haveSubCategories = false;
    std::vector<SubCategoryAttributes> subCategories;
};

}  // namespace aegis::game
