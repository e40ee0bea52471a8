#pragma once
// Puts the simulated ads on screen with the engine's widgets: a canvas over everything else that
// survives scene loads, holding a full-screen overlay (the ad, its title, a progress bar for
// rewarded videos, a caption and a close button) and a banner strip at the top or bottom.
// The overlay takes every press, so nothing of the game below it reacts while an ad plays.
#include <functional>
#include <string>

#include "engine/core/object_ref.h"
#include "engine/packages/ads/ad_presenter.h"

namespace aegis {

class Button;
class GameObject;
class Image;
class Text;
class World;

class WidgetAdPresenter : public AdPresenter {
public:
    // Drawn over any canvas of the game.
    static constexpr int sortOrder = 30000;

    explicit WidgetAdPresenter(World& world);
    ~WidgetAdPresenter() override;
    WidgetAdPresenter(const WidgetAdPresenter&) = delete;
    WidgetAdPresenter& operator=(const WidgetAdPresenter&) = delete;

    void showOverlay(const AdOverlay& overlay) override;
    void updateOverlay(const AdProgress& progress) override;
    void closeOverlay() override;

    void showBanner(BannerSize size, BannerPosition position, std::function<void()> onClick) override;
    void setBannerVisible(bool visible) override;
    void removeBanner() override;

    // What is on screen, for the driver and tests; null when nothing is.
    GameObject* canvasObject() const { return canvas_.get(); }
    GameObject* overlayObject() const { return overlay_.get(); }
    GameObject* bannerObject() const { return banner_.get(); }
    Button* closeButton() const { return closeButton_.get(); }

private:
    GameObject& canvas();
    // The canvas is active only while it shows something, so searches for the game's own user
    // interface (the first active canvas) do not find an empty ad layer.
    void refreshCanvas();

    World& world_;
    Ref<GameObject> canvas_;
    Ref<GameObject> overlay_;
    Ref<Image> progressBar_;
    Ref<Text> caption_;
    Ref<Button> closeButton_;
    Ref<GameObject> banner_;
};

}  // namespace aegis
