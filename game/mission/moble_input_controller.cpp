/*
 * Merges touch and desktop devices into one PlayerInput. Each update adds the touch stick to the
 * devices' movement, then the finger's drag to their look, and overwrites the previous frame's
 * values; the button handlers set their flags between updates. The sensitivities are cached, so a
 * changed setting takes effect only after updateSensitivity runs.
 */
#include "game/mission/moble_input_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/touch_input.h"
#include "engine/packages/joystick/joystick.h"
#include "engine/platform/window/look_input.h"
#include "engine/ui/event_system.h"
#include "game/hud/touch_look_area.h"
#include "game/player/player_input.h"
#include "game/state/player_settings.h"

namespace aegis::game {
namespace touch_look {

float clampSensitivity(float stored) {
    // NaN fails both comparisons below and would otherwise pass through unchanged.
    if (std::isnan(stored)) return minSensitivity;
    return stored < minSensitivity ? minSensitivity : (stored > maxSensitivity ? maxSensitivity : stored);
}

glm::vec2 correctedDelta(glm::vec2 deltaPosition, float frameTime, float touchDeltaTime) {
    float ratio = frameTime / touchDeltaTime;
    // A touch time of zero makes the ratio infinite or NaN; the movement is then used as reported.
    // Normally a 10 pixel move over 0.032 s in a 0.016 s frame counts as 5.
    if (!std::isfinite(ratio)) ratio = 1.0f;
    return deltaPosition * ratio;
}

float lookAxis(float delta, float sensitivity) {
    if (delta >= -deadBand && delta <= deadBand) return 0.0f;
    return delta * gain * sensitivity;
}

}  // namespace touch_look

namespace device_look {

glm::vec2 moveTravel(glm::vec2 move, bool sprintHeld) {
    // Sprinting fills only the forward axis: 0.5 becomes 1 and -0.5 becomes -1. Zero is excluded
    // because copysign would turn it into full travel.
    if (sprintHeld && move.y != 0.0f) return {move.x, std::copysign(1.0f, move.y)};
    return {move.x, std::clamp(move.y, -walkTravel, walkTravel)};
}

glm::vec2 look(glm::vec2 mousePixels, glm::vec2 stick, float frameTime, float sensitivity,
               DeviceLookSettings settings) {
    // Written as a negation so that a NaN frame time is rejected too.
    if (!(frameTime > 0.0f)) return glm::vec2(0.0f);  // paused: nothing turns, nothing is kept for later
    // Mouse pixels are already one frame's motion, while the stick is a rate and needs the frame
    // time. A full stick at 1/60 s counts as 30 pixels, or 2.4 after the gain, before sensitivity.
    glm::vec2 turn =
        mousePixels * (mouseGain * settings.mouseScale) + stick * (stickPixelsPerSecond * frameTime * touch_look::gain);
    if (settings.invertY) turn.y = -turn.y;
    return turn * sensitivity;
}

}  // namespace device_look

namespace {

constexpr float sprintThreshold = 0.9f;
constexpr float walkEaseRate = 5.0f;
constexpr float nextGrenadeHold = 0.1f;

}  // namespace

void MobleInputController::awake() { updateSensitivity(); }

void MobleInputController::updateSensitivity() {
    sensitivity = touch_look::clampSensitivity(sensitivityReader_.read("MobleInputController"));
    const PlayerSettings settings = readPlayerSettings();
    deviceLook_ = {device_look::mouseScaleFor(settings.mouseSensitivity), settings.invertY};
}

void MobleInputController::update() {
    if (!input) return;
    readStick();
    readLook();
}

void MobleInputController::readStick() {
    const LookInput* devices = engine().service<LookInput>();
    // With neither source, the movement fields are left to the walk and run buttons.
    if (!walker && !devices) return;
    glm::vec2 travel = walker ? glm::vec2(walker->horizontal(), walker->vertical()) : glm::vec2(0.0f);
    if (devices) travel += device_look::moveTravel(devices->move(), devices->isHeld(LookButton::Sprint));
    // Stick and keys together can pass full travel, for example 0.8 + 0.9 = 1.7, so the sum is
    // clamped before it is doubled.
    travel = glm::clamp(travel, -1.0f, 1.0f);
    input->moveX = 2.0f * travel.x;
    input->moveY = 2.0f * travel.y;
    // The comparison is strict, so keys held at the walking travel of exactly 0.9 do not sprint by
    // themselves.
    input->sprint = travel.y > sprintThreshold || travel.y < -sprintThreshold;
}

bool MobleInputController::isOverControl(const Touch& touch) const {
    const EventSystem* events = engine().service<EventSystem>();
    if (!events || !events->isPointerOverWidget(touch.fingerId)) return false;
    const GameObject* hit = events->raycast(touch.position).object;
    // The look area is itself a widget, so a finger on it must be told apart from one on a button.
    // A hit with no object counts as a control.
    return !(hit && hit->getComponentInParent<TouchLookArea>());
}

void MobleInputController::readLook() {
    glm::vec2 look = touchLook();
    if (const LookInput* devices = engine().service<LookInput>())
        look += device_look::look(devices->lookDelta(), devices->lookStick(), engine().clock().deltaTime(), sensitivity,
                                  deviceLook_);
    // This frame's turn only: a finger resting on the screen, or a mouse held still, turns no further.
    input->lookX = look.x;
    input->lookY = look.y;
}

glm::vec2 MobleInputController::touchLook() {
    const TouchInput* touches = engine().service<TouchInput>();
    if (!touches || touches->touchCount() == 0) return glm::vec2(0.0f);

    // The last finger that is off the controls wins; the first touch when all are on controls.
    const Touch* look = &touches->touches().front();
    // There is no early exit, so a later free finger replaces an earlier one.
    for (const Touch& touch : touches->touches())
        if (!isOverControl(touch)) look = &touch;

    // Anything but a move of a finger off the controls (a rest, a lift, a cancel) turns nothing.
    if (look->phase != TouchPhase::Moved || isOverControl(*look)) return glm::vec2(0.0f);
    const glm::vec2 d = touch_look::correctedDelta(look->deltaPosition, engine().clock().deltaTime(), look->deltaTime);
    return {touch_look::lookAxis(d.x, sensitivity), touch_look::lookAxis(d.y, sensitivity)};
}

void MobleInputController::onDisable() {
    if (!input) return;
    // Updates stop while disabled, so the last frame's turn would otherwise stay in the input.
    input->lookX = input->lookY = 0.0f;
}

void MobleInputController::zoomBtnOnClick() {
    if (input) input->zoom = !input->zoom;
}

void MobleInputController::walkBtnPreseed() {
    if (input) input->moveY = 1.0f;
}

void MobleInputController::walkBtnUnPressed() {
    if (input) input->moveY = 0.0f;
}

void MobleInputController::runBtnPressed() {
    if (!input) return;
    input->sprint = true;
    input->moveY = 1.0f;
}

void MobleInputController::runBtnUnPressed() {
    if (!input) return;
    input->sprint = false;
    startRoutine(easeWalkOut());
}

Routine MobleInputController::easeWalkOut() {
    // The button's 1.0 eases out at 5 per second, in about 0.2 s. moveTowards stops exactly on its
    // target, which lets the loop end on a comparison with zero.
    while (input && input->moveY != 0.0f) {
        co_await nextFrame();
        // The input may have gone away while the routine slept.
        if (!input) co_return;
        input->moveY = math::moveTowards(input->moveY, 0.0f, walkEaseRate * engine().clock().deltaTime());
    }
}

void MobleInputController::selectGrenade() {
    if (input) input->grenade = true;
}

void MobleInputController::deselectGrenade() {
    if (input) input->grenade = false;
}

void MobleInputController::selectNextGrenade() {
    if (!input) return;
    input->nextGrenade = true;
    // The flag is a short pulse: the delayed call lowers it after 0.1 s, so no release event is
    // needed.
    invoke(&MobleInputController::disableSelectGrenade, nextGrenadeHold);
}

void MobleInputController::disableSelectGrenade() {
    if (input) input->nextGrenade = false;
}

}  // namespace aegis::game
