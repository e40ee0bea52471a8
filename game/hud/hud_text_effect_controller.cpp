/*
 * Enabling the object restarts the whole effect: sound, full opacity and start position are set
 * first, then a routine moves and fades the text frame by frame until it is high enough to disable
 * the object. The routine and the helpers share `col`, which holds the current opacity between
 * frames.
 */
#include "game/hud/hud_text_effect_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace aegis::game {
namespace {

constexpr glm::vec2 startAt{0.0f, 50.0f};
constexpr glm::vec2 floatTowards{0.0f, 150.0f};
// This must stay below the height in `floatTowards`: the text only nears that height, so a higher
// limit would never be reached and the object would stay active.
constexpr float hideAbove = 140.0f;
constexpr float floatRate = 1.6f;
constexpr float fadeRate = 1.3f;

}  // namespace

void HUDTextEffectController::awake() {
    text = gameObject().getComponent<Text>();
    sound = gameObject().getComponent<AudioSource>();
}

void HUDTextEffectController::onEnable() {
    if (sound) sound->play();
    if (text) col = text->color;
    col.a = 1.0f;  // whatever opacity it was authored with, it starts fully visible
    applyColour();
    // The last run ended at or above `hideAbove`, so without this reset the loop in floatUp would
    // end at once.
    setPosition(startAt);
    startRoutine(floatUp());
}

Routine HUDTextEffectController::floatUp() {
    while (position().y < hideAbove) {
        const float dt = engine().clock().deltaTime();
        // Each step covers a share of the distance left, so the rise slows down. From 50 to 140
        // takes about 1.4 s, while the opacity reaches zero after about 0.8 s.
        setPosition(glm::mix(position(), floatTowards, floatRate * dt));
        col.a = math::moveTowards(col.a, 0.0f, fadeRate * dt);
        applyColour();
        co_await nextFrame();
    }
    gameObject().setActive(false);
}

// UI elements move by their anchored position; anything else by its local position.
glm::vec2 HUDTextEffectController::position() const {
    if (const auto* rect = gameObject().getComponent<RectTransform>()) return rect->anchoredPosition;
    return glm::vec2(gameObject().localPosition());
}

void HUDTextEffectController::setPosition(glm::vec2 p) {
    if (auto* rect = gameObject().getComponent<RectTransform>())
        rect->anchoredPosition = p;
    else
        gameObject().setLocalPosition(glm::vec3(p, 0.0f));
}

void HUDTextEffectController::applyColour() {
    if (text) text->color = col;
}

}  // namespace aegis::game
