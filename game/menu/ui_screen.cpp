/*
 * Fades one menu screen and runs the caller's action when the fade lands. Show and Hide set the
 * fade's direction and the input at once, and update moves the opacity until it arrives. The
 * navigation and back buttons only call UIManager, which in turn uses Hide with an action to bring
 * in the next screen. The codec at the end reads and writes the button-to-screen pairs in scene
 * data.
 */
#include "game/menu/ui_screen.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/menu/ui_manager.h"

namespace aegis::game {

// Changes only the flag and the fade; input, the stored action and the events belong to Show and
// Hide.
void UIScreen::setVisible(bool visible) {
    visibility = visible;
    fade_.smoothTime = timeToFade;
    fade_.start(visible ? 1.0f : 0.0f);
}

void UIScreen::awake() {
    group_ = gameObject().getComponent<CanvasGroup>();
    if (!group_) group_ = &gameObject().addComponent<CanvasGroup>();
    for (const NavigationPair& pair : ButtonToScreenList) {
        if (!pair.button) continue;
        const UIScreenType target = pair.screen;
        // The target is captured by value, so the listener does not depend on the list entry
        // staying in place. The manager is looked up at each click and may be absent.
        pair.button->onClick.addListener([target] {
            if (UIManager* manager = UIManager::Instance()) manager->GoToScreen(target);
        });
    }
    if (backButton)
        backButton->onClick.addListener([] {
            if (UIManager* manager = UIManager::Instance()) manager->GoBack();
        });
}

void UIScreen::Show(std::function<void()> postFadeAction) {
    setVisible(true);
    ToggleInteractivity(true);
    // Replaced even when the new action is empty, so a Show during a fade-out drops the navigation
    // that was waiting for it.
    postFadeAction_ = std::move(postFadeAction);
    OnShow.invoke(*this, "OnShow");
}

void UIScreen::Hide(std::function<void()> postFadeAction) {
    setVisible(false);
    ToggleInteractivity(false);
    postFadeAction_ = std::move(postFadeAction);
    OnHide.invoke(*this, "OnHide");
}

void UIScreen::ToggleInteractivity(bool val) {
    if (group_) SmoothFade::setInput(*group_, val);
}

void UIScreen::update() {
    if (!group_ || !fade_.running) return;
    const bool landed = fade_.step(*group_, engine().clock().deltaTime());
    // The action stays stored until the next Show or Hide replaces it; a copy runs, since the
    // action (a navigation) may well replace it.
    if (landed && postFadeAction_) {
        const auto action = postFadeAction_;
        action();
    }
}

}  // namespace aegis::game

namespace aegis {

Status FieldCodec<game::NavigationPair>::read(const Json& j, game::NavigationPair& out, ReadContext& ctx) {
    if (!j.is_object()) return Error{"expected { \"button\": ..., \"screen\": ... }, got " + describeJson(j)};
    // Unknown keys are refused, so a misspelt key is reported by name.
    for (const auto& [key, value] : j.items())
        if (key != "button" && key != "screen") return Error{"unknown key '" + key + "' in a navigation pair"};
    if (!j.contains("button") || !j.contains("screen"))
        return Error{"a navigation pair needs both \"button\" and \"screen\""};
    if (auto read = FieldCodec<Ref<Button>>::read(j["button"], out.button, ctx); !read) return std::move(read).within("button");
    if (auto read = FieldCodec<game::UIScreenType>::read(j["screen"], out.screen, ctx); !read)
        return std::move(read).within("screen");
    // A value can be read as the enum and still match no screen; an empty member name reveals
    // that, and the error quotes the value.
    if (game::screenMemberName(out.screen).empty())
        return Error{"screen: " + describeJson(j["screen"]) + " is no menu screen"};
    return {};
}

// Writes exactly the two keys that read requires, so written pairs pass its key checks.
Json FieldCodec<game::NavigationPair>::write(const game::NavigationPair& pair, WriteContext& ctx) {
    return Json{{"button", FieldCodec<Ref<Button>>::write(pair.button, ctx)},
                {"screen", FieldCodec<game::UIScreenType>::write(pair.screen, ctx)}};
}

}  // namespace aegis
