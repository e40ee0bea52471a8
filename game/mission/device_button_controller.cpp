/*
 * Polls the look input every update and turns its button edges into event-system presses at the
 * point checkPress gives. A press that lands sets the button's flag in holding_, and release acts
 * only on flagged buttons, using the same pointer id. Disabling the component lets go of whatever
 * is still held.
 */
#include "game/mission/device_button_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/window/look_input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/press_check.h"

namespace aegis::game {
namespace {

// The look input's button for each of ours, in the order of widgetsOf.
constexpr std::array<LookButton, 8> lookButtons = {LookButton::Fire,      LookButton::Zoom,   LookButton::Jump,
                                                   LookButton::Crouch,    LookButton::Reload, LookButton::Grenade,
                                                   LookButton::Flashbang, LookButton::Pause};

// Ids count down from the base, button 0 taking the base itself and button 7 base - 7, so buttons
// held together don't share a pointer.
int pointerOf(int button) { return EventSystem::devicePointerBase - button; }

}  // namespace

const std::vector<Ref<GameObject>>& DeviceButtonController::widgetsOf(int button) const {
    // Must keep the order of lookButtons: index 3 is Crouch there and crouch here.
    const std::array<const std::vector<Ref<GameObject>>*, buttonCount> lists = {&fire,   &zoom,    &jump,      &crouch,
                                                                                &reload, &grenade, &flashbang, &pause};
    return *lists[static_cast<std::size_t>(button)];
}

void DeviceButtonController::update() {
    const LookInput* look = engine().service<LookInput>();
    if (!look) return;
    for (int b = 0; b < buttonCount; ++b) {
        const LookButton button = lookButtons[static_cast<std::size_t>(b)];
        // Press is handled before release, so a tap with both edges in one update still presses,
        // then lets go.
        if (look->wasPressed(button)) press(b);
        if (look->wasReleased(button)) release(b);
    }
}

void DeviceButtonController::press(int button) {
    EventSystem* events = engine().service<EventSystem>();
    if (!events) return;
    for (const Ref<GameObject>& widget : widgetsOf(button)) {
        if (!widget) continue;
        const PressCheck check = checkPress(*widget, *events);
        if (check.verdict != PressCheck::Verdict::Pressable) continue;
        events->pressAt(pointerOf(button), check.point);
        holding_[static_cast<std::size_t>(button)] = true;
        return;
    }
}

void DeviceButtonController::release(int button) {
    // A press that found no pressable widget left the flag false, so its release does nothing.
    if (!holding_[static_cast<std::size_t>(button)]) return;
    holding_[static_cast<std::size_t>(button)] = false;
    if (EventSystem* events = engine().service<EventSystem>()) events->releasePointer(pointerOf(button));
}

void DeviceButtonController::onDisable() {
    for (int b = 0; b < buttonCount; ++b) release(b);
}

}  // namespace aegis::game
