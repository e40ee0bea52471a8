/*
 * Builds a bar on the HUD canvas, keeps it over its owner on screen and fades it out. `start`
 * makes the panel and finds its parts; `updateBarValue` sets the fill and opens a display period
 * through `isUpdate`; `lateUpdate` then places the bar, counts `timer` and lowers the opacity. The
 * opacity lives in the panel's canvas group, and `lateUpdate` skips the placing while that group
 * is at zero.
 */
#include "game/enemies/terrorist/enemy_locator.h"

#include "engine/core/cached_component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace aegis::game {

void EnemyLocator::start() {
    canvas = world().findWithTag("MainCanvas");
    // A main camera in the scene replaces any `View` set beforehand; without one, that `View`
    // stays.
    if (Camera* main = findMainCamera(world())) View = main;
    if (!canvas) return;
    if (!healthPanel) {
        Log::line("EnemyLocator on '", gameObject().path(), "': no healthPanel to show");
        return;
    }
    std::unique_ptr<GameObject> panel = healthPanel->build();
    if (!panel) return;
    panel->setName("EnemyHealthBar");
    panel->setActive(false);  // placed before it is first drawn
    HP = &world().adopt(std::move(panel), canvas.get(), false);
    if (!Bar)
        if (GameObject* fill = HP->findChild("Bar")) Bar = fill->getComponent<Image>();
    if (Bar) Bar->setFillAmount(1.0f);
    CG = HP->getComponent<CanvasGroup>();
    setOpacity(0.0f);
    follow();
}

void EnemyLocator::updateBarValue(float value) {
    if (!Bar) return;
    Bar->setFillAmount(value);
    isUpdate = true;
    // The first call while `isStar` is set fills the bar but keeps it hidden; later calls show it.
    if (isStar) {
        setOpacity(0.0f);
        isStar = false;
    } else {
        setOpacity(1.0f);
        follow();  // it may have stood still while faded out
    }
}

void EnemyLocator::lateUpdate() {
    if (!HP || !View) return;
    if (!faded()) follow();
    if (!isUpdate) return;
    const float deltaTime = engine().clock().deltaTime();
    // A hit does not restart `timer`: with 2 s to stay, a bar shown again 1.5 s into the period is
    // cut off 0.5 s later.
    timer += deltaTime;
    if (timer >= timeToStay) {
        timer = 0.0f;
        setOpacity(0.0f);
        isUpdate = false;
    }
    if (CG && CG->alpha() != 0.0f) setOpacity(math::moveTowards(CG->alpha(), 0.0f, deltaTime));
}

void EnemyLocator::follow() {
    if (!HP || !View) return;
    const glm::vec3 own = gameObject().position();
    const Screen* screen = engine().service<Screen>();
    const glm::vec2 pixels = screen ? screen->size() : glm::vec2(Screen::defaultWidth, Screen::defaultHeight);
    const glm::vec3 onScreen = View->worldToScreenPoint(glm::vec3(own.x, own.y + healthPanelOffset, own.z), pixels);
    // Behind the camera the projection mirrors it: such a bar is not drawn at all.
    const bool inFront = onScreen.z > View->nearClip;
    if (HP->activeSelf() != inFront) HP->setActive(inFront);
    if (!inFront) return;
    RectTransform* rect = cachedComponent(hpRect_, *HP);
    if (!rect) return;
    const Canvas* ui = canvas ? cachedComponent(canvasUi_, *canvas) : nullptr;
    const float scale = ui ? ui->scaleFactor(pixels) : 1.0f;
    // The canvas lays out in its own units, not in pixels.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    // At a scale factor of 2, a point 960 pixels across lies at 480 canvas units.
    rect->anchoredPosition = glm::vec2(onScreen) / scale;
}

// Clearing the references makes a second call do nothing, as when `onDestroy` follows an earlier
// one, and stops `lateUpdate` and `updateBarValue` at their first checks.
void EnemyLocator::DestroyHealthBar() {
    if (HP) world().destroy(*HP);
    HP.reset();
    Bar.reset();
    CG.reset();
}

void EnemyLocator::onDestroy() { DestroyHealthBar(); }

void EnemyLocator::changeMainCamera(Camera* cam) {
    Log::line("camera is assigned");
    View = cam;
}

float EnemyLocator::opacity() const { return CG ? CG->alpha() : 0.0f; }

bool EnemyLocator::faded() const { return CG && CG->alpha() <= 0.0f; }

bool EnemyLocator::shown() const { return HP && HP->activeInHierarchy() && opacity() > 0.0f; }

void EnemyLocator::setOpacity(float alpha) const {
    if (CG) CG->setAlpha(alpha);
}

}  // namespace aegis::game
