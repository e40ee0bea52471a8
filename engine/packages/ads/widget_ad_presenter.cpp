/*
 * Builds the simulated ads out of engine widgets under one shared canvas, which is created on
 * first use. Showing an overlay or banner first removes the previous one, then builds a new tree
 * and keeps references to the parts that later calls change. Progress updates go through those
 * references and skip any part that does not exist. Each removal or visibility change ends by
 * working out again whether the canvas still has something to show.
 */
#include "engine/packages/ads/widget_ad_presenter.h"

#include <utility>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace aegis {
namespace {

// Canvas units of the 1280 x 720 reference screen.
constexpr glm::vec2 adBodySize{880.0f, 495.0f};
constexpr glm::vec2 closeButtonSize{180.0f, 64.0f};
constexpr float progressBarHeight = 12.0f;

// Adds the RectTransform and sets its whole layout. Where the two anchors coincide, sizeDelta is
// the size itself; where they are spread, it is added to the span between them.
RectTransform& place(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                     glm::vec2 sizeDelta) {
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = sizeDelta;
    return rect;
}

// Anchors on opposite corners with a zero sizeDelta make the object exactly as large as its
// parent.
void stretch(GameObject& object) { place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); }

// The text gets a child object of its own, stretched over the parent, so it is centred on whatever
// panel the parent draws.
Text& label(World& world, GameObject& parent, const std::string& name, std::string content, int fontSize,
            glm::vec4 color = {1, 1, 1, 1}) {
    GameObject& object = world.createObject(name, &parent);
    stretch(object);
    auto& text = object.addComponent<Text>();
    text.text = std::move(content);
    text.fontSize = fontSize;
    text.alignment = TextAlignment::MiddleCenter;
    text.color = color;
    return text;
}

Image& panel(GameObject& object, glm::vec4 color) {
    auto& image = object.addComponent<Image>();
    image.color = color;
    return image;
}

Button& button(GameObject& object, std::function<void()> onClick) {
    auto& pressable = object.addComponent<Button>();
    // An empty function is not registered, since calling an empty std::function throws.
    if (onClick) pressable.onClick.addListener(std::move(onClick));
    return pressable;
}

glm::vec2 bannerSize(BannerSize size) {
    switch (size) {
    case BannerSize::Standard: return {320.0f, 50.0f};
    case BannerSize::Smart: return {0.0f, 50.0f};  // with anchors spread over the width
    case BannerSize::MediumRectangle: return {300.0f, 250.0f};
    }
    // Reached only by a value outside the enumerators; it falls back to the standard size.
    return {320.0f, 50.0f};
}

}  // namespace

WidgetAdPresenter::WidgetAdPresenter(World& world) : world_(world) {}

WidgetAdPresenter::~WidgetAdPresenter() {
    // The world may already be gone with the engine; the reference then reads as null.
    if (GameObject* root = canvas_.get()) world_.destroy(*root);
}

// Getting the canvas also switches it on, so callers use this only when about to show something.
// If the old canvas is gone, a new one is built.
GameObject& WidgetAdPresenter::canvas() {
    if (GameObject* existing = canvas_.get()) {
        existing->setActive(true);
        return *existing;
    }
    GameObject& root = world_.createObject("AdCanvas");
    root.markSurvivesLoads();
    root.addComponent<Canvas>().sortOrder = sortOrder;
    canvas_ = &root;
    return root;
}

void WidgetAdPresenter::showOverlay(const AdOverlay& overlay) {
    // Clears the previous overlay and its references first, so a format without a progress bar
    // cannot keep the last one's.
    closeOverlay();
    GameObject& screen = world_.createObject("AdOverlay", &canvas());
    stretch(screen);
    panel(screen, {0.0f, 0.0f, 0.0f, 0.85f});  // dims the game and takes the presses meant for it
    overlay_ = &screen;

    GameObject& body = world_.createObject("AdBody", &screen);
    place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, adBodySize);
    panel(body, {0.18f, 0.22f, 0.30f, 1.0f});
    button(body, overlay.onClick);
    label(world_, body, "Title", overlay.title, 40);

    if (overlay.format == AdFormat::RewardedVideo) {
        GameObject& bar = world_.createObject("ProgressBar", &screen);
        // The body's centre is 20 above the middle, so its lower edge is at 20 - 495 / 2 = -227.5.
        // With its pivot on top, the bar hangs from there down to -239.5.
        place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {0, 20 - adBodySize.y / 2},
              {adBodySize.x, progressBarHeight});
        Image& fill = panel(bar, {0.95f, 0.75f, 0.20f, 1.0f});
        fill.type = ImageType::Filled;
        fill.setFillAmount(0.0f);
        progressBar_ = &fill;
    }

    GameObject& caption = world_.createObject("Caption", &screen);
    place(caption, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 24}, {adBodySize.x, 40});
    caption_ = &label(world_, caption, "Label", "", 24);

    GameObject& close = world_.createObject("CloseButton", &screen);
    place(close, {1, 1}, {1, 1}, {1, 1}, {-24, -24}, closeButtonSize);
    panel(close, {0.9f, 0.9f, 0.9f, 1.0f});
    Button& pressable = button(close, overlay.onClose);
    // The ad cannot be closed until updateOverlay reports closeEnabled.
    pressable.setInteractable(false);
    label(world_, close, "Label", "Close", 28, {0.1f, 0.1f, 0.1f, 1.0f});
    closeButton_ = &pressable;
}

void WidgetAdPresenter::refreshCanvas() {
    GameObject* root = canvas_.get();
    if (!root) return;
    const GameObject* strip = banner_.get();
    // The strip's own flag is asked, so a banner that is loaded but hidden does not keep the
    // canvas on.
    root->setActive(overlay_ || (strip && strip->activeSelf()));
}

void WidgetAdPresenter::updateOverlay(const AdProgress& progress) {
    if (Image* bar = progressBar_.get()) bar->setFillAmount(progress.fraction);
    if (Text* caption = caption_.get()) caption->text = progress.caption;
    if (Button* close = closeButton_.get()) close->setInteractable(progress.closeEnabled);
}

void WidgetAdPresenter::closeOverlay() {
    if (GameObject* screen = overlay_.get()) world_.destroy(*screen);
    // The references are cleared before refreshCanvas, which reads overlay_ to decide whether the
    // canvas stays on.
    overlay_.reset();
    progressBar_.reset();
    caption_.reset();
    closeButton_.reset();
    refreshCanvas();
}

void WidgetAdPresenter::showBanner(BannerSize size, BannerPosition position, std::function<void()> onClick) {
    removeBanner();
    GameObject& strip = world_.createObject("AdBanner", &canvas());
    // The same value serves as anchor and pivot, so the strip lies inside the screen, flush with
    // its edge: 1 for the top, 0 for the bottom.
    const float edge = position == BannerPosition::Top ? 1.0f : 0.0f;
    const bool fullWidth = size == BannerSize::Smart;
    // A Smart banner spreads its anchors from 0 to 1 and takes its width from the canvas; the
    // others are centred at 0.5 with a fixed width.
    place(strip, {fullWidth ? 0.0f : 0.5f, edge}, {fullWidth ? 1.0f : 0.5f, edge}, {0.5f, edge}, {0, 0},
          bannerSize(size));
    panel(strip, {0.96f, 0.96f, 0.96f, 1.0f});
    button(strip, std::move(onClick));
    label(world_, strip, "Label", "Advertisement", 20, {0.2f, 0.2f, 0.2f, 1.0f});
    banner_ = &strip;
}

void WidgetAdPresenter::setBannerVisible(bool visible) {
    GameObject* strip = banner_.get();
    if (!strip) return;
    if (visible) canvas();  // shows the layer again
    strip->setActive(visible);
    // After hiding, this switches the canvas off unless an overlay is still up.
    refreshCanvas();
}

void WidgetAdPresenter::removeBanner() {
    if (GameObject* strip = banner_.get()) world_.destroy(*strip);
    banner_.reset();
    refreshCanvas();
}

}  // namespace aegis
