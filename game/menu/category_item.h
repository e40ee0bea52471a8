#pragma once
// A tab of the store: its caption, its two pictures (chosen and not), and an opacity group that
// shows which tab is open. A press tells whoever subscribed to `onCategory`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace aegis::game {

class CategoryItem : public Component {
public:
    // Opacity of a tab that is not the open one.
    static constexpr float unselectedAlpha = 0.35f;

    std::vector<std::function<void(CategoryItem&)>> onCategory;
    Ref<Button> btn_Category;
    std::shared_ptr<const Sprite> spr_Selected, spr_UnSelected;
    Ref<CanvasGroup> canvasGroup;  // its own when the scene gives none
    Ref<Text> txt_CategoryName;
    std::string category;

    void InitCategory(std::shared_ptr<const Sprite> spr, const std::string& name);
    const std::string& GetCategory() const { return category; }
    void OnCategoryClick();
    // The open tab: its chosen picture, fully opaque and deaf to presses; any other tab the
    // other picture at 0.35 opacity, taking presses.
    void showSelected(bool selected);

    void awake() override;
};

}  // namespace aegis::game
