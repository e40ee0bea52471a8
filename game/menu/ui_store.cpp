/*
 * Builds the store out of hidden templates: a tab for each category record and, for records with
 * packs, a page filled with cards. The building runs once, from start(); afterwards a tab's press
 * and GotoCategory both end in open(), which marks the tab and then shows a page. Tabs and pages
 * sit in two lists whose indices need not agree, since a category without packs adds a tab but no
 * page. The category name joins them, read from the tab and from a page's first card.
 */
#include "game/menu/ui_store.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/menu/grid_placement.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
namespace {

// A copy of `original` under `parent`, shown; null when the copy carries no `T`.
template <class T>
T* copyUnder(World& world, const T& original, GameObject& parent) {
    GameObject* copy = world.instantiate(original.gameObject(), &parent);
    T* component = copy ? copy->getComponent<T>() : nullptr;
    // The template is already hidden when it is copied, so the copy is switched on explicitly,
    // even one without a `T`, for which null is returned.
    if (copy) copy->setActive(true);
    return component;
}

void hideTemplate(const Component* original) {
    if (original) original->gameObject().setActive(false);
}

}  // namespace

void UIStore::start() { InitGameStore(); }

void UIStore::InitGameStore() {
    hideTemplate(item_MainCategory.get());
    hideTemplate(item_SubCategory.get());
    if (pnl_SubCategory) pnl_SubCategory->setActive(false);
    for (const StoreCategory& c : mainCategories) {
        if (item_MainCategory) {
            // With no parent given by the scene, the tabs go beside their template; if that has no
            // parent either, no tabs are made.
            GameObject* tabs =
                parent_MainCategory ? parent_MainCategory.get() : item_MainCategory->gameObject().parent();
            if (CategoryItem* tab = tabs ? copyUnder(world(), *item_MainCategory, *tabs) : nullptr) {
                // The slot is the number of tabs made so far, so this has to come before the
                // push_back below: the first tab takes slot 0. As many columns as categories keep
                // them all in one row.
                placeInGrid(tab->gameObject(), item_MainCategory->gameObject(),
                            static_cast<int>(ref_mainCategories.size()), static_cast<int>(mainCategories.size()),
                            tabSpacing);
                ref_mainCategories.push_back(tab);
                tab->gameObject().setName(c.category);
                tab->spr_Selected = c.sprSelected;
                tab->spr_UnSelected = c.sprUnSelected;
                tab->InitCategory(c.sprUnSelected, c.category);
                // The handler holds a plain pointer to this store, so the store has to outlive its
                // tabs' presses.
                tab->onCategory.push_back([this](CategoryItem& pressed) { OnMainCategory(pressed); });
            }
        }
        // Skipping here gives pages a numbering of their own: with categories A (no packs), B and
        // C, tab 1 is B but page 0 is B's.
        if (!c.haveSubCategories || c.subCategories.empty() || !pnl_SubCategory) continue;
        GameObject* pages = parent_SubCategory ? parent_SubCategory.get() : pnl_SubCategory->parent();
        GameObject* page = world().instantiate(*pnl_SubCategory, pages);
        if (!page) continue;
        page->setName(c.category);
        page->setActive(true);
        ref_SubCategories.push_back(page);
        if (!item_SubCategory) continue;
        int placed = 0;
        for (const SubCategoryAttributes& pack : c.subCategories)
            if (UIStoreSubCategory* card = copyUnder(world(), *item_SubCategory, *page)) {
                // The name reads the counter before the line below advances it, so the first card
                // is "Card1" in slot 0. A copy that fails uses up neither a name nor a slot.
                card->gameObject().setName("Card" + std::to_string(placed + 1));
                placeInGrid(card->gameObject(), item_SubCategory->gameObject(), placed++, cardColumns, cardSpacing);
                card->InitItem(c.category, c.sprCategoryIcon, pack);
            }
    }
    // The second tab opens first; a store of a single category opens that one rather than none.
    if (ref_mainCategories.empty()) {
        Log::line("UIStore: no store categories to show");
        return;
    }
    if (ref_mainCategories.size() < 2) Log::line("UIStore: one store category only; it opens first");
    GotoCategory(ref_mainCategories.size() < 2 ? 0 : 1);
}

// Clears the mark on all tabs before setting one, so no earlier tab stays marked. The index is
// found by comparing addresses; a tab that is not in the list leaves openTab_ unchanged.
void UIStore::SwitchBetweenMainCategoriesItems(CategoryItem& tab) {
    for (const auto& each : ref_mainCategories)
        if (each) each->showSelected(false);
    tab.showSelected(true);
    for (std::size_t k = 0; k < ref_mainCategories.size(); ++k)
        if (ref_mainCategories[k].get() == &tab) openTab_ = static_cast<int>(k);
}

// Finds a page by the category stored in its first card, passing over children that carry no card.
// A name without a match also gives 0, which is out of range when there are no pages, so the
// caller checks the result against the list's size.
int UIStore::GetIndexOfCategory(const std::string& name) const {
    for (std::size_t k = 0; k < ref_SubCategories.size(); ++k) {
        const GameObject* page = ref_SubCategories[k].get();
        if (!page) continue;
        for (const auto& child : page->children())
            if (const auto* card = child->getComponent<UIStoreSubCategory>()) {
                if (card->GetCategory() == name) return static_cast<int>(k);
                break;  // only the page's first card names its category
            }
    }
    return 0;
}

void UIStore::SwitchBetweenSubCategoriesItems(const std::string& name) {
    for (const auto& page : ref_SubCategories)
        if (page) page->setActive(false);
    const int shown = GetIndexOfCategory(name);
    if (shown < static_cast<int>(ref_SubCategories.size()) && ref_SubCategories[static_cast<std::size_t>(shown)])
        ref_SubCategories[static_cast<std::size_t>(shown)]->setActive(true);
}

// The shared end of a press and of GotoCategory. It stays silent, so that the click belongs to the
// press alone.
void UIStore::open(CategoryItem& tab) {
    SwitchBetweenMainCategoriesItems(tab);
    SwitchBetweenSubCategoriesItems(tab.GetCategory());
}

void UIStore::OnMainCategory(CategoryItem& category) {
    GameConfiguration::PlayButtonSound();
    open(category);
}

void UIStore::GotoCategory(int index) {
    // The range is tested before the element is touched, and `||` stops at the first true part. A
    // bad index is logged and the open tab stays as it was.
    if (index < 0 || index >= static_cast<int>(ref_mainCategories.size()) ||
        !ref_mainCategories[static_cast<std::size_t>(index)]) {
        Log::line("UIStore: no store category ", index, " (", ref_mainCategories.size(), " tabs)");
        return;
    }
    open(*ref_mainCategories[static_cast<std::size_t>(index)]);
}

}  // namespace aegis::game
