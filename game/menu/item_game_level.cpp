/*
 * Fills one level button from its item and passes presses on to the selection screen. Until
 * InitLevel has set the manager, a press only plays the button sound.
 */
#include "game/menu/item_game_level.h"

#include "game/menu/ui_level_selection.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

void ItemGameLevel::awake() {
    if (btn_Level) btn_Level->onClick.addListener([this] { OnLevel(); });
}

void ItemGameLevel::InitLevel(const LevelItem& item, UILevelSelection& manager, const std::string& title) {
    myManager = &manager;
    level = item;
    // An item without an image leaves the icon's present sprite in place.
    if (img_Icon && item.lvl_Image) img_Icon->sprite = item.lvl_Image;
    if (txt_LevelName) txt_LevelName->text = item.level_no;
    if (txt_LevelTitle) txt_LevelTitle->text = title;
    // The first level is always open.
    if (item.lvl_Index == 0) GameConfiguration::SetIntegerGameKeyValue(item.lvl_name, 1);
    // Filling the button again also clears an earlier selection frame.
    SetImageSelected(false);
    SetUnlocked(manager.isUnlocked(item.lvl_Index));
}

void ItemGameLevel::SetImageSelected(bool val) {
    if (img_Selected) img_Selected->setEnabled(val);
}

void ItemGameLevel::SetUnlocked(bool unlocked) {
    // The button and the padlock are switched together, so with both set a locked level shows its
    // padlock and cannot be pressed.
    if (btn_Level) btn_Level->setInteractable(unlocked);
    if (pnl_Locked) pnl_Locked->setActive(!unlocked);
}

void ItemGameLevel::OnLevel() {
    GameConfiguration::PlayButtonSound();
    if (myManager) myManager->InitLevelItem(*this);
}

}  // namespace aegis::game
