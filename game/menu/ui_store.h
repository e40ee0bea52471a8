#pragma once
// The store screen: a tab per category of the scene's records and, for each category with packs, a
// page of pack cards. Built when the screen starts; the second tab is open at first.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "game/menu/category_item.h"
#include "game/menu/store_records.h"
#include "game/menu/ui_store_sub_category.h"

namespace aegis::game {

class UIStore : public Component {
public:
    std::vector<StoreCategory> mainCategories;
    Ref<CategoryItem> item_MainCategory;       // the tab template, kept hidden
    Ref<UIStoreSubCategory> item_SubCategory;  // the pack-card template, kept hidden
    Ref<GameObject> pnl_SubCategory;           // the page template, kept hidden
    Ref<GameObject> parent_MainCategory, parent_SubCategory;
    Ref<Button> btn_Back;  // the scene gives it its way back
    // Where the copies go: tabs in one row, cards in rows on their page.
    glm::vec2 tabSpacing{220.0f, 0.0f};
    int cardColumns = 4;
    glm::vec2 cardSpacing{270.0f, 300.0f};

    std::vector<Ref<CategoryItem>> ref_mainCategories;
    std::vector<Ref<GameObject>> ref_SubCategories;

    // Opens the tab at `index` (for other screens' buttons), without the click.
    void GotoCategory(int index);
    // A tab's press.
    void OnMainCategory(CategoryItem& category);
    // The tab that is open, or -1 before the store is built.
    int openTab() const { return openTab_; }

    void start() override;

private:
    void InitGameStore();
    void SwitchBetweenMainCategoriesItems(CategoryItem& tab);
    int GetIndexOfCategory(const std::string& name) const;
    void SwitchBetweenSubCategoriesItems(const std::string& name);
    void open(CategoryItem& tab);

    int openTab_ = -1;
};

}  // namespace aegis::game
