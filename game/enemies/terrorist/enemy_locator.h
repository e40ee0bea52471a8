#pragma once
// The health bar over a terrorist's head. It is made on the HUD canvas (the object tagged
// "MainCanvas") from `healthPanel`, named "EnemyHealthBar", and follows the terrorist on screen,
// `healthPanelOffset` above its origin, as the main camera sees it. It stays hidden until the
// terrorist is first hurt; each hit shows it at full opacity with the health left, and it fades
// out within a second; a display period ends `timeToStay` seconds after it began. Behind the
// camera it is not drawn, and it goes with its terrorist. A bar faded out is left where it was (a
// crowd of unhurt terrorists costs no placing); a hit places it again before it shows.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class Prefab;
class RectTransform;
}  // namespace aegis

namespace aegis::game {

class EnemyLocator : public Component {
public:
    std::shared_ptr<const Prefab> healthPanel;
    float healthPanelOffset = 0.35f;
    Ref<GameObject> HP;
    Ref<GameObject> canvas;
    Ref<Image> Bar;
    Ref<CanvasGroup> CG;
    bool isUpdate = false;
    bool isStar = true;
    Ref<Camera> View;
    float timeToStay = 2.0f;
    float timer = 0.0f;

    void updateBarValue(float value);
    void DestroyHealthBar();
    void changeMainCamera(Camera* cam);

    // The bar's opacity now (0 without a bar).
    float opacity() const;
    // Whether the bar is on screen: it exists, is in front of the camera and not fully faded.
    bool shown() const;

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void follow();
    // Fully transparent, so not drawn: a bar without a group to fade it never is.
    bool faded() const;
    void setOpacity(float alpha) const;

    Ref<RectTransform> hpRect_;  // HP's, found once: the bar moves every frame
    Ref<Canvas> canvasUi_;       // canvas's
};

}  // namespace aegis::game
