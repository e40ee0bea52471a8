#pragma once
// A level button of the selection screen: its number and name, a padlock while locked, the
// selection frame, and a press that chooses it on its screen.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/level_item.h"

namespace aegis::game {

class UILevelSelection;

class ItemGameLevel : public Component {
public:
    LevelItem level;
    Ref<Button> btn_Level;
    Ref<Image> img_Icon;
    Ref<Image> img_Selected;
    Ref<Text> txt_LevelName;
    Ref<Text> txt_LevelTitle;    // the mission's name under its number
    Ref<GameObject> pnl_Locked;  // the padlock, shown while locked
    Ref<UILevelSelection> myManager;

    void InitLevel(const LevelItem& item, UILevelSelection& manager, const std::string& title);
    void SetImageSelected(bool val);
    void SetUnlocked(bool unlocked);
    void OnLevel();

    void awake() override;
};

}  // namespace aegis::game
