/*
 * Fills a card from one pack record and, on a press, hands the card's own copy of that record to
 * the store manager. InitItem has to run before a press can name the right pack.
 */
#include "game/menu/ui_store_sub_category.h"

#include "game/menu/game_store_manager.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

void UIStoreSubCategory::awake() {
    if (btn_Category) btn_Category->onClick.addListener([this] { OnCategory(); });
}

void UIStoreSubCategory::InitItem(const std::string& cate, const std::shared_ptr<const Sprite>& /*icon*/,
                                  const SubCategoryAttributes& item) {
    // UIStore finds a card's page by this name, so it must equal the name its tab was given.
    category = cate;
    itemAttributes = item;
    if (txt_Tittle) txt_Tittle->text = item.itemName;
    if (spr_Image) spr_Image->sprite = item.itemSprite;
    if (txt_Description) txt_Description->text = "+ " + std::to_string(item.itemQuantity) + " " + cate;
    if (txt_Price) txt_Price->text = std::to_string(item.itemPrice);
    if (img_Currency) img_Currency->sprite = item.purchaseType == PurchaseType::Gold ? spr_Gold : spr_Cash;
}

void UIStoreSubCategory::OnCategory() {
    GameConfiguration::PlayButtonSound();
    // With no manager present, the press makes its click and buys nothing.
    if (GameStoreManager* manager = GameStoreManager::Instance()) manager->PurchaseProduct(itemAttributes);
}

}  // namespace aegis::game
