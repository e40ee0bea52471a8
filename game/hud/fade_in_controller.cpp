#include "game/hud/fade_in_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace aegis::game {
namespace {

// Moves `graphic`'s opacity to `target` by at most `rate` a second, one step a frame.
// The first step comes with the next frame, so the frame it is shown in draws it as it starts.
Routine fadeGraphic(Component& owner, Ref<Graphic> graphic, float target, float rate) {
    co_await nextFrame();
    while (graphic && graphic->color.a != target) {
        glm::vec4 colour = graphic->color;
        colour.a = math::moveTowards(colour.a, target, rate * owner.engine().clock().deltaTime());
        graphic->color = colour;
        if (colour.a == target) co_return;
        co_await nextFrame();
    }
}

}  // namespace

void FadeInController::onEnable() {
    Graphic* graphic = gameObject().getComponent<Image>();
    if (!graphic) graphic = gameObject().getComponent<Text>();
    image = graphic;
    if (!graphic) return;
    col = graphic->color;
    targetAlpha = col.a;
    col.a = 0.0f;
    graphic->color = col;
    startRoutine(fade());
}

Routine FadeInController::fade() { co_await fadeGraphic(*this, image, targetAlpha, fadeRate); }

void FadeOutController::onEnable() {
    Image* picture = gameObject().getComponent<Image>();
    if (!picture) return;
    picture->color = {0.0f, 0.0f, 0.0f, 1.0f};
    startRoutine(fade());
}

Routine FadeOutController::fade() {
    co_await fadeGraphic(*this, Ref<Graphic>(gameObject().getComponent<Image>()), 0.0f, fadeRate);
}

}  // namespace aegis::game
