#pragma once
// The menu's navigation: one screen shown at a time, fading into the next, with a history for the
// back button; the shared popup over a dimming layer; the player's cash and gold in the top bar.
// It sits on the menu root, whose children are the screens, the dimming layer and the popup.
#include <map>
#include <stack>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menu/fade_in_out.h"
#include "game/menu/popup_buttons.h"
#include "game/menu/singleton.h"
#include "game/menu/ui_popup.h"
#include "game/menu/ui_screen.h"
#include "game/menu/ui_types.h"

namespace aegis::game {

class UIManager : public Singleton<UIManager> {
public:
    static constexpr std::string_view singletonName = "UIManager";

    std::map<UIScreenType, Ref<UIScreen>> screenRefs;
    Ref<UIPopup> popup;
    Ref<UIScreen> activeScreen;
    std::stack<UIScreenType> historyStack;
    Ref<Button> btn_Cash, btn_Gold;
    Ref<Text> txt_CashValue, txt_GoldValue;
    Ref<GameObject> weaponShowCase;
    Ref<GameObject> Cashpopup, cashstore;
    Ref<Text> screenName;
    Ref<FadeInOut> fade;

    void GoToScreen(UIScreenType type);
    void GoBack();
    void ShowScreen(UIScreenType type);
    void HideScreen(UIScreenType type);
    void ShowPopup(UIPopupType type, const std::string& title, const std::string& description,
                   const PopupButtons& buttonparams);
    void ShowPopup(PopupInEffects effect, UIPopupType type, const std::string& title, const std::string& description,
                   const PopupButtons& buttonparams);
    void DismissPopup();
    void UpdateValues();
    void SetWeaponSelection(bool val);
    UIScreenType GetActiveScreen() const;
    void GoToStore() { GoToScreen(UIScreenType::Store); }
    static std::string GetName(UIScreenType type) { return std::string(screenDisplayName(type)); }
    void OpenMoreGames();
    void MoreGamesGame(int _choice);
    void OnCash() {}
    void OnGold() {}

    // Scene bindings take numbers: the screen's value (3 is WeaponSelection).
    void GoToScreenNumber(int type) { GoToScreen(static_cast<UIScreenType>(type)); }
    void GoToScreenClick(int type);

    void awake() override;
    void update() override;

private:
    void Init();
    void showScreenName(UIScreenType type);
    bool dimmedPopup(bool shown);
};

}  // namespace aegis::game
