/*
 * Keeps one menu screen active, remembers the way back, and shows the shared popup with a dimming
 * layer behind it. Init registers the screens found directly under the menu root. GoToScreen
 * records the current screen in historyStack and hides it, and ShowScreen brings in the target
 * once that fade has ended. GoBack travels the same path with the top of the stack as its target.
 * Until the fade ends, activeScreen is still the outgoing screen. The cash and gold labels hold
 * copies of stored counts, so code that changes a balance has to call UpdateValues for them to
 * follow.
 */
#include "game/menu/ui_manager.h"

#include "engine/core/log.h"
#include "engine/input/keyboard.h"
#include "engine/store/settings_store.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
namespace {

constexpr float dimSmoothing = 0.15f;
constexpr int developerCredit = 1'000'000;

void setCount(const Ref<Text>& label, std::string_view key) {
    if (label) label->text = std::to_string(GameConfiguration::GetIntegerGameKeyValue(key));
}

}  // namespace

// The starting balance is stored before Init runs, because Init ends by reading the balances into
// the labels.
void UIManager::awake() {
    // A new player starts with 1800 cash, marked once for the life of the stored settings. A balance
    // already stored (settings kept from before the menu marked its first start) is the player's own
    // and stays.
    if (GameConfiguration::GetIntegerGameKeyValue(StoredKeys::firstTimeKey) == 0) {
        if (auto* store = engine().service<SettingsStore>()) {
            // With no cash stored, the batch carries both the mark and the 1800. With 500 already
            // stored it carries only the mark, and the 500 stays. Without a settings store nothing
            // is marked, so the next start tries again.
            StoreBatch firstStart;
            firstStart.setInt(StoredKeys::firstTimeKey, 1);
            if (!store->hasKey(StoredKeys::gameCashKey)) firstStart.setInt(StoredKeys::gameCashKey, 1800);
            store->apply(firstStart);
        }
    }
    if (btn_Cash) btn_Cash->onClick.addListener([this] { OnCash(); });
    if (btn_Gold) btn_Gold->onClick.addListener([this] { OnGold(); });
    Init();
}

void UIManager::Init() {
    historyStack = {};
    screenRefs.clear();
    // Each screen type gets a null entry first, so a type with no screen in the scene is found as
    // null, which the lookups treat as missing.
    for (int i = 0; i < uiScreenTypeCount; ++i) screenRefs[static_cast<UIScreenType>(i)] = nullptr;
    const GameObject& root = gameObject();
    if (root.childCount() < 2) {
        Log::line("UIManager: the UI root ", root.path(), " has fewer than two children; no screens registered");
        return;
    }
    // Only direct children are looked at. If two screens share a screenID, the later child takes
    // the entry, while a popup that is already set is kept.
    for (const auto& child : root.children()) {
        if (auto* screen = child->getComponent<UIScreen>())
            screenRefs[screen->screenID] = screen;
        else if (!popup)
            popup = child->getComponent<UIPopup>();
    }
    activeScreen = nullptr;
    // The map is ordered by screen type, so if several screens start visible, the one with the
    // lowest value becomes active and the others are not hidden here.
    for (const auto& [type, screen] : screenRefs)
        if (screen && screen->isVisible()) {
            activeScreen = screen;
            break;
        }
    fade = world().findObjectOfType<FadeInOut>(true);
    UpdateValues();
}

void UIManager::update() {
    const auto* keys = engine().service<Keyboard>();
    if (!keys) return;
    if (keys->wasPressed("C")) {
        GameConfiguration::SetVariableIntegerGameKeyValue(StoredKeys::gameCashKey, developerCredit);
        GameConfiguration::SetVariableIntegerGameKeyValue(StoredKeys::gameGoldKey, developerCredit);
        UpdateValues();
    }
    if (keys->wasPressed("D")) UpdateValues();
}

void UIManager::showScreenName(UIScreenType type) {
    if (screenName) screenName->text = GetName(type);
}

void UIManager::GoToScreen(UIScreenType type) {
    // With nothing on screen there is no fade to wait for and nothing to return to, so the target
    // is shown directly and the history stays as it is.
    if (!activeScreen) {
        ShowScreen(type);
        return;
    }
    // Checked before anything is hidden: fading out towards a screen that is not there would leave
    // the menu with nothing on it.
    const auto target = screenRefs.find(type);
    if (target == screenRefs.end() || !target->second) {
        Log::line(screenMemberName(type), " screen is missing from the UI Root");
        return;
    }
    const UIScreenType current = activeScreen->screenID;
    // With Store active and MainMenu in the history, going to Store again adds no entry, so back
    // still leads to MainMenu.
    if (historyStack.empty() || current != type) historyStack.push(current);
    // The target is shown from the end of the fade, so the two screens don't overlap. Another Hide
    // on this screen before then replaces the stored action, and the last target wins.
    activeScreen->Hide([this, type] { ShowScreen(type); });
    showScreenName(type);
}

void UIManager::GoToScreenClick(int type) {
    GameConfiguration::PlayButtonSound();
    GoToScreenNumber(type);
}

void UIManager::GoBack() {
    GameConfiguration::PlayButtonSound();
    if (historyStack.empty() || !activeScreen) return;
    // The entry is popped when the fade ends, not on the click. A second click during the fade
    // only replaces the pending action, so one step is taken. The history is checked again because
    // it may have been emptied in the meantime.
    activeScreen->Hide([this] {
        if (historyStack.empty()) return;
        const UIScreenType previous = historyStack.top();
        historyStack.pop();
        ShowScreen(previous);
    });
}

// Hides nothing and records nothing; a caller that is leaving another screen has to hide it first,
// as GoToScreen and GoBack do.
void UIManager::ShowScreen(UIScreenType type) {
    const auto found = screenRefs.find(type);
    if (found == screenRefs.end() || !found->second) {
        Log::line(screenMemberName(type), " screen is missing from the UI Root");
        return;
    }
    found->second->Show();
    activeScreen = found->second;
    showScreenName(type);
}

void UIManager::HideScreen(UIScreenType type) {
    const auto found = screenRefs.find(type);
    if (found == screenRefs.end() || !found->second) return;
    found->second->Hide();
    // With no active screen, the next GoToScreen shows its target at once and adds no history
    // entry.
    activeScreen = nullptr;
}

// MainMenu is also the answer when no screen is active.
UIScreenType UIManager::GetActiveScreen() const {
    return activeScreen ? activeScreen->screenID : UIScreenType::MainMenu;
}

// Dims or clears the layer whether or not a popup exists; the result tells DismissPopup if there
// is one to dismiss.
bool UIManager::dimmedPopup(bool shown) {
    if (fade) fade->SetAlpha(shown ? 1.0f : 0.0f, dimSmoothing);
    return popup.get() != nullptr;
}

void UIManager::ShowPopup(UIPopupType type, const std::string& title, const std::string& description,
                          const PopupButtons& buttonparams) {
    if (!popup) {
        Log::line("UIManager: no popup under the UI root for '", title, "'");
        return;
    }
    // A popup refused for too few buttons leaves the screen undimmed and usable.
    if (popup->Show(type, title, description, buttonparams)) dimmedPopup(true);
}

void UIManager::ShowPopup(PopupInEffects effect, UIPopupType type, const std::string& title,
                          const std::string& description, const PopupButtons& buttonparams) {
    if (!popup) {
        Log::line("UIManager: no popup under the UI root for '", title, "'");
        return;
    }
    if (popup->Show(effect, type, title, description, buttonparams)) dimmedPopup(true);
}

void UIManager::DismissPopup() {
    if (dimmedPopup(false)) popup->Dismiss();
}

void UIManager::UpdateValues() {
    setCount(txt_CashValue, StoredKeys::gameCashKey);
    setCount(txt_GoldValue, StoredKeys::gameGoldKey);
}

void UIManager::SetWeaponSelection(bool val) {
    if (weaponShowCase) weaponShowCase->setActive(val);
}

}  // namespace aegis::game
