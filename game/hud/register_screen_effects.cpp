/*
 * Registers the slide-in and fade components by name, apart from the rest of the HUD so that a
 * menu can have them without registering the HUD's own types.
 */
#include "game/hud/register_screen_effects.h"

#include "engine/data/type_registry.h"
#include "game/hud/fade_in_controller.h"
#include "game/hud/ui_element_animation_controller.h"

namespace aegis::game {

void registerScreenEffectComponents(TypeRegistry& registry) {
    // SetStartPos is an operation and startPos a field: one is called, the other filled in, and
    // their strings differ.
    registry.add<UIElementAnimationController>("UIElementAnimationController")
        .field("startPos", &UIElementAnimationController::startPos)
        .field("moveToPos", &UIElementAnimationController::moveToPos)
        .field("speed", &UIElementAnimationController::speed)
        .field("startWait", &UIElementAnimationController::startWait)
        .field("type", &UIElementAnimationController::type)
        .operation("SetStartPos", &UIElementAnimationController::SetStartPos);
    // The two fades are separate types with no fields listed, so scene data chooses the direction
    // by the type it names.
    registry.add<FadeInController>("FadeInController");
    registry.add<FadeOutController>("FadeOutController");
}

}  // namespace aegis::game
