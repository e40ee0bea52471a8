#include "game/hud/flash_effect_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace aegis::game {
namespace {

constexpr float whiteRate = 100.0f;  // full white from the first frame at any usual frame rate
constexpr float fadeRate = 2.0f;
constexpr double holdWhite = 0.7;

}  // namespace

void FlashEffectController::onEnable() {
    stopAllRoutines();
    startRoutine(fadeIn());
    startRoutine(fadeOut());
}

Routine FlashEffectController::fadeIn() { co_await fadeAlpha(1.0f, whiteRate); }

Routine FlashEffectController::fadeOut() {
    co_await wait(holdWhite);
    co_await fadeAlpha(0.0f, fadeRate);
    if (GameObject* overlay = gameObject().parent()) overlay->setActive(false);
}

// Reads the colour once, then moves its opacity to `target` by at most `rate` per second, one step a
// frame, ending on the frame it arrives.
Routine FlashEffectController::fadeAlpha(float target, float rate) {
    Image* image = gameObject().getComponent<Image>();
    if (!image) co_return;
    glm::vec4 colour = image->color;
    while (true) {
        colour.a = math::moveTowards(colour.a, target, rate * engine().clock().deltaTime());
        image->color = colour;
        if (colour.a == target) co_return;
        co_await nextFrame();
    }
}

}  // namespace aegis::game
