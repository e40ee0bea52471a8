/*
 * Connects a store tab's button to its subscribers and paints the tab as open or closed. A press
 * only calls the listeners; the tab's look stays as it is until showSelected is called.
 */
#include "game/menu/category_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace aegis::game {
namespace {

// The button's target graphic is preferred, with the Image on the button's own object as fallback.
// A null picture is not skipped: it replaces the current sprite too.
void showPicture(const Ref<Button>& button, std::shared_ptr<const Sprite> picture) {
    if (!button) return;
    Image* image = button->targetGraphic ? button->targetGraphic.get() : button->gameObject().getComponent<Image>();
    if (image) image->sprite = std::move(picture);
}

}  // namespace

void CategoryItem::awake() {
    if (!canvasGroup) canvasGroup = gameObject().getComponent<CanvasGroup>();
    if (btn_Category) btn_Category->onClick.addListener([this] { OnCategoryClick(); });
}

void CategoryItem::InitCategory(std::shared_ptr<const Sprite> spr, const std::string& name) {
    // This picture lasts only until the next showSelected, which puts one of the two stored
    // sprites in its place.
    showPicture(btn_Category, std::move(spr));
    if (txt_CategoryName) txt_CategoryName->text = name;
    category = name;
}

void CategoryItem::OnCategoryClick() {
    const auto listeners = onCategory;  // a listener may subscribe another
    for (const auto& listener : listeners)
        if (listener) listener(*this);
}

void CategoryItem::showSelected(bool selected) {
    showPicture(btn_Category, selected ? spr_Selected : spr_UnSelected);
    if (canvasGroup) canvasGroup->setAlpha(selected ? 1.0f : unselectedAlpha);
    if (btn_Category) btn_Category->setInteractable(!selected);
}

}  // namespace aegis::game
