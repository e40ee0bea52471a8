#pragma once
// The menu's one message box: a title, a description and none, one or two buttons. It grows in from
// scale 0 (0.15 s smoothing time) or slides in from a side of the screen, and shrinks away when
// dismissed. Its parts are found by child name when it is created: "Title" and "Description" with
// their labels, "Buttons" holding "Button1" and "Button2", each button's label its first child.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/hud/ui_element_animation_controller.h"
#include "game/menu/popup_buttons.h"
#include "game/menu/smooth_fade.h"
#include "game/menu/ui_types.h"

namespace aegis::game {

class UIPopup : public Component {
public:
    float timeToScale = 0.15f;

    // False (with a log line, showing nothing) when `buttonparams` has fewer entries than the layout's buttons.
    bool Show(UIPopupType type, const std::string& title, const std::string& description,
              const PopupButtons& buttonparams);
    bool Show(PopupInEffects effect, UIPopupType type, const std::string& title, const std::string& description,
              const PopupButtons& buttonparams);
    void Dismiss();

    bool isVisible() const { return visibility; }
    bool isScaling() const { return scale_.running; }
    float targetScale() const { return scale_.target; }

    void awake() override;
    void update() override;

    Ref<Text> title, description, button1Text, button2Text;
    Ref<Button> button1, button2;
    Ref<GameObject> buttons;
    Ref<UIElementAnimationController> uiCom;
    Ref<AudioSource> audioSource;

private:
    void ResetPopup();
    bool fill(UIPopupType type, const std::string& titleText, const std::string& descriptionText,
              const PopupButtons& buttonparams);
    void setScale(float scale);
    void placeFirstButton(bool alone);
    void setVisible(bool visible, float target);

    bool visibility = true;
    glm::vec2 button1Rest_{0.0f};  // where the first button sits beside the second
    SmoothFade scale_{.target = 1.0f};
    Ref<CanvasGroup> group_;
};

}  // namespace aegis::game
