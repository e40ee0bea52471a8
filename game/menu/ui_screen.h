#pragma once
// One menu screen under the menu root: fades in and out over 0.15 s smoothing time through its
// opacity group, turns input off at once when hidden, and wires its navigation and back buttons.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_event.h"
#include "game/menu/smooth_fade.h"
#include "game/menu/ui_types.h"

namespace aegis::game {

// A button that goes to a screen.
struct NavigationPair {
    Ref<Button> button;
    UIScreenType screen = UIScreenType::MainMenu;
};

class UIScreen : public Component {
public:
    UIScreenType screenID = UIScreenType::MainMenu;
    std::vector<NavigationPair> ButtonToScreenList;
    Ref<Button> backButton;
    UiEvent<> OnShow;
    UiEvent<> OnHide;
    float timeToFade = 0.15f;
    // Shown: the screen is faded in or fading in. A screen the scene starts hidden sets it false.
    bool visibility = true;

    bool isVisible() const { return visibility; }
    void setVisible(bool visible);
    bool isFading() const { return fade_.running; }
    float targetAlpha() const { return fade_.target; }

    void Show(std::function<void()> postFadeAction = {});
    void Hide(std::function<void()> postFadeAction = {});
    void ToggleInteractivity(bool val);

    void awake() override;
    void update() override;

    std::string typeName() const override { return "UIScreen"; }

private:
    SmoothFade fade_{.target = 1.0f};
    Ref<CanvasGroup> group_;
    std::function<void()> postFadeAction_;
};

}  // namespace aegis::game

namespace aegis {
// In scene data: { "button": "/Path/To/Button", "screen": 3 }.
template <>
struct FieldCodec<game::NavigationPair> {
    static constexpr const char* typeName = "navigation pair";
    static Status read(const Json& j, game::NavigationPair& out, ReadContext& ctx);
    static Json write(const game::NavigationPair& pair, WriteContext& ctx);
};
}  // namespace aegis
