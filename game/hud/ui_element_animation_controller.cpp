/*
 * Places the element at its start on enable, then slides it at once or through a waiting routine.
 * Both ways end in slide(), and disabling puts the element at the target.
 */
#include "game/hud/ui_element_animation_controller.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace aegis::game {
namespace {

void placeAt(GameObject& element, glm::vec3 position) {
    // Without a RectTransform the element isn't placed.
    if (auto* rect = element.getComponent<RectTransform>()) rect->anchoredPosition = {position.x, position.y};
}

}  // namespace

void UIElementAnimationController::onEnable() {
    placeAt(gameObject(), startPos);
    if (startWait > 0.0f)
        startRoutine(slideAfterWait());
    else
        slide();
}

void UIElementAnimationController::onDisable() {
    // Tweens are cancelled before the placing, since one still running could move the element off
    // its rest position again.
    cancelTweens(gameObject());
    placeAt(gameObject(), moveToPos);
}

Routine UIElementAnimationController::slideAfterWait() {
    co_await wait(startWait);
    slide();
}

void UIElementAnimationController::slide() { tweenMove(gameObject(), {moveToPos.x, moveToPos.y}, speed, type); }

}  // namespace aegis::game
