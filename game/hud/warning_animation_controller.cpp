/*
 * Schedules a repeating scale pulse while the component is enabled and cancels it on disable.
 */
#include "game/hud/warning_animation_controller.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace aegis::game {

void WarningAnimationController::onEnable() { invokeRepeating(&WarningAnimationController::pulse, period, period); }

void WarningAnimationController::onDisable() { cancelInvoke(&WarningAnimationController::pulse); }

void WarningAnimationController::pulse() {
    // Each pulse starts from the same scale, and its 0.2 s tween ends well before the next at 0.8
    // s.
    gameObject().setLocalScale(glm::vec3(pulseScale));
    tweenScale(gameObject(), glm::vec3(1.0f), pulseSeconds, "easeOutBack");
}

}  // namespace aegis::game
