#pragma once
// A pack's card in the store: its title, picture, what it adds ("+ 500 Gold") and its price with
// the currency's coin; a press buys it through the store manager.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/menu/store_records.h"

namespace aegis::game {

class UIStoreSubCategory : public Component {
public:
    Ref<Text> txt_Tittle;
    Ref<Image> spr_Image;
    Ref<Text> txt_Description, txt_Price;
    Ref<Button> btn_Category;
    // The coin beside the price, showing `spr_Cash` or `spr_Gold` by the pack's currency.
    Ref<Image> img_Currency;
    std::shared_ptr<const Sprite> spr_Cash, spr_Gold;
    std::string category;  // the owning category
    SubCategoryAttributes itemAttributes;

    // `icon` (the category's picture) is not shown: the card shows the pack's own.
    void InitItem(const std::string& cate, const std::shared_ptr<const Sprite>& icon,
                  const SubCategoryAttributes& item);
    const std::string& GetCategory() const { return category; }
    void OnCategory();

    void awake() override;
};

}  // namespace aegis::game
