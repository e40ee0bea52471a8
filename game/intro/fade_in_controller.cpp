/*
 * Enabling resets the image to clear black, and each update then raises its opacity until it is
 * opaque.
 */
#include "game/intro/fade_in_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace aegis::game {

void Fade_InController::onEnable() {
    if (Image* image = gameObject().getComponent<Image>()) image->color = {0.0f, 0.0f, 0.0f, 0.0f};
}

void Fade_InController::update() {
    Image* image = gameObject().getComponent<Image>();
    if (!image || image->color.a >= 1.0f) return;
    // A 0.1 s frame adds 0.075, and the last step stops at 1.0 instead of passing it.
    image->color.a = math::moveTowards(image->color.a, 1.0f, opacityPerSecond * engine().clock().deltaTime());
}

}  // namespace aegis::game
