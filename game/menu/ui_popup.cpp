/*
 * Fills the menu's message box, brings it in and takes it away. Both Show overloads go through
 * fill, which clears the previous popup's buttons before setting new texts and actions. The plain
 * one then lets update grow the box, while the one with a side sets full size at once and leaves
 * the movement to the slide controller. Dismiss shrinks the box to 0, and update resets the
 * buttons when it gets there. The parts are looked up in awake, so that has to run before a popup
 * is shown.
 */
#include "game/menu/ui_popup.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace aegis::game {
namespace {

Text* labelUnder(const GameObject* object) { return object ? object->getComponentInChildren<Text>(true) : nullptr; }

Text* firstChildLabel(const GameObject* button) {
    const GameObject* label = button ? button->child(0) : nullptr;
    return label ? label->getComponent<Text>() : nullptr;
}

// The least number of entries a layout can be filled from; fill indexes the list without further
// checks, so a new layout with buttons needs its count here.
std::size_t buttonsNeeded(UIPopupType type) {
    switch (type) {
    case UIPopupType::OneButtonPopup: return 1;
    case UIPopupType::TwoButtonPopup: return 2;
    default: return 0;
    }
}

void setLabel(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// An empty action adds no listener, so that button shows its label but runs nothing from the
// popup's entries.
void bindAction(const Ref<Button>& button, const std::function<void()>& action) {
    if (button && action) button->onClick.addListener(action);
}

void show(const Ref<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void UIPopup::awake() {
    GameObject& self = gameObject();
    title = labelUnder(self.findChild("Title"));
    description = labelUnder(self.findChild("Description"));
    buttons = self.findChild("Buttons");
    GameObject* first = buttons ? buttons->findChild("Button1") : nullptr;
    GameObject* second = buttons ? buttons->findChild("Button2") : nullptr;
    button1 = first ? first->getComponent<Button>() : nullptr;
    button2 = second ? second->getComponent<Button>() : nullptr;
    button1Text = firstChildLabel(first);
    // Read here, before a one-button popup can move the button; read later, it could give the
    // centred place instead of the one beside the second button.
    if (const auto* rect = first ? first->getComponent<RectTransform>() : nullptr)
        button1Rest_ = rect->anchoredPosition;
    button2Text = firstChildLabel(second);
    uiCom = self.getComponent<UIElementAnimationController>();
    audioSource = self.getComponent<AudioSource>();
    group_ = self.getComponent<CanvasGroup>();
    // Added when the scene has none, so that setScale can fade the box along with its size.
    if (!group_) group_ = &self.addComponent<CanvasGroup>();
}

// Undoes what any layout changed: the hidden button row, the hidden second button and the centred
// first one. The listeners go too, otherwise a press would also run the actions of earlier popups.
void UIPopup::ResetPopup() {
    show(buttons, true);
    placeFirstButton(false);
    if (button1) {
        button1->gameObject().setActive(true);
        button1->onClick.removeAllListeners();
    }
    if (button2) {
        button2->gameObject().setActive(true);
        button2->onClick.removeAllListeners();
    }
}

bool UIPopup::fill(UIPopupType type, const std::string& titleText, const std::string& descriptionText,
                   const PopupButtons& buttonparams) {
    // Checked before the reset, so a refused request leaves a popup already on screen with its
    // texts and actions. Extra entries are allowed and ignored.
    if (buttonparams.size() < buttonsNeeded(type)) {
        Log::line("UIPopup: '", titleText, "' needs ", buttonsNeeded(type), " button entries, got ",
                  buttonparams.size(), "; not shown");
        return false;
    }
    ResetPopup();
    setLabel(title, titleText);
    setLabel(description, descriptionText);
    switch (type) {
    case UIPopupType::LoadingPopup: show(buttons, false); break;
    case UIPopupType::TwoButtonPopup:
        setLabel(button1Text, buttonparams[0].first);
        setLabel(button2Text, buttonparams[1].first);
        bindAction(button1, buttonparams[0].second);
        bindAction(button2, buttonparams[1].second);
        break;
    case UIPopupType::OneButtonPopup:
        setLabel(button1Text, buttonparams[0].first);
        bindAction(button1, buttonparams[0].second);
        if (button2) button2->gameObject().setActive(false);
        placeFirstButton(true);
        break;
    }
    return true;
}

// A lone button stands in the middle of the popup rather than where it sits beside the second.
void UIPopup::placeFirstButton(bool alone) {
    auto* rect = button1 ? button1->gameObject().getComponent<RectTransform>() : nullptr;
    // Only x changes: a button resting at (-120, -80) stands at (0, -80) when alone, and the next
    // reset puts it back.
    if (rect) rect->anchoredPosition = alone ? glm::vec2(0.0f, button1Rest_.y) : button1Rest_;
}

// The visible flag changes at once, while the scale follows over the next updates. The smoothing
// time is copied here, so a new timeToScale counts from the next start.
void UIPopup::setVisible(bool visible, float target) {
    visibility = visible;
    scale_.smoothTime = timeToScale;
    scale_.start(target);
}

bool UIPopup::Show(UIPopupType type, const std::string& titleText, const std::string& descriptionText,
                   const PopupButtons& buttonparams) {
    if (!fill(type, titleText, descriptionText, buttonparams)) return false;
    setVisible(true, 1.0f);
    if (audioSource) audioSource->play();
    return true;
}

bool UIPopup::Show(PopupInEffects effect, UIPopupType type, const std::string& titleText,
                   const std::string& descriptionText, const PopupButtons& buttonparams) {
    if (!fill(type, titleText, descriptionText, buttonparams)) return false;
    if (uiCom) {
        // One full drawing surface off-screen on the chosen side.
        glm::vec2 surface{0.0f};
        // The UI root's own size is preferred; the canvas size is used only when that gives zero.
        if (const GameObject* root = findUiRoot(world()))
            if (const auto* rect = root->getComponent<RectTransform>()) surface = rect->size();
        if (surface == glm::vec2(0.0f))
            if (const GameObject* root = findUiRoot(world()))
                if (const auto* canvas = root->getComponent<Canvas>()) surface = canvas->size();
        // Starting from the resting place moveToPos keeps the other axis unchanged. With a 1920 by
        // 1080 surface and a rest at (0, 0), Left starts at (-1920, 0) and Top at (0, 1080).
        glm::vec3 start = uiCom->moveToPos;
        switch (effect) {
        case PopupInEffects::Left: start.x -= surface.x; break;
        case PopupInEffects::Right: start.x += surface.x; break;
        case PopupInEffects::Top: start.y += surface.y; break;
        case PopupInEffects::Bottom: start.y -= surface.y; break;
        }
        uiCom->SetStartPos(start);
        uiCom->setEnabled(false);  // a slide already running starts again from the new side
        uiCom->setEnabled(true);
    }
    visibility = true;
    // Stops a shrink left over from Dismiss, which would otherwise go on to 0 while the box slides
    // in. The target is set as well, so targetScale reports 1.
    scale_.running = false;
    scale_.target = 1.0f;
    setScale(1.0f);
    if (audioSource) audioSource->play();
    return true;
}

void UIPopup::Dismiss() {
    if (uiCom) uiCom->setEnabled(false);
    setVisible(false, 0.0f);
}

// One value drives both size and opacity, so at 0.5 the box is half size and half opaque.
void UIPopup::setScale(float scale) {
    gameObject().setLocalScale(glm::vec3(scale));
    if (group_) group_->setAlpha(scale);
}

void UIPopup::update() {
    if (!scale_.running) return;
    // Each step begins at the size the box has now, so a Show during a shrink grows it again from
    // there, not from 0.
    float scale = gameObject().localScale().x;
    const bool landed = scale_.step(scale, engine().clock().deltaTime());
    setScale(scale);
    // Waits for the end of the shrink, because an earlier reset would bring a hidden second button
    // back into view. Landing at 1 must not reset, or the open popup would lose its actions. The
    // exact comparison holds since the target is set to a literal 0.
    if (landed && scale_.target == 0.0f) ResetPopup();
}

}  // namespace aegis::game
