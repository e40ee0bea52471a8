#include "game/mission/moble_input_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/touch_input.h"
#include "engine/packages/joystick/joystick.h"
#include "engine/ui/event_system.h"
#include "game/hud/stored_values.h"
#include "game/hud/touch_look_area.h"
#include "game/player/player_input.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
namespace touch_look {

float clampSensitivity(float stored) {
    if (std::isnan(stored)) return minSensitivity;
    return stored < minSensitivity ? minSensitivity : (stored > maxSensitivity ? maxSensitivity : stored);
}

glm::vec2 correctedDelta(glm::vec2 deltaPosition, float frameTime, float touchDeltaTime) {
    float ratio = frameTime / touchDeltaTime;
    if (!std::isfinite(ratio)) ratio = 1.0f;
    return deltaPosition * ratio;
}

float lookAxis(float delta, float sensitivity) {
    if (delta >= -deadBand && delta <= deadBand) return 0.0f;
    return delta * gain * sensitivity;
}

}  // namespace touch_look

namespace {

constexpr float sprintThreshold = 0.9f;
constexpr float walkEaseRate = 5.0f;
constexpr float nextGrenadeHold = 0.1f;

}  // namespace

void MobleInputController::awake() { updateSensitivity(); }

void MobleInputController::updateSensitivity() {
    sensitivity = touch_look::clampSensitivity(
        stored::getFloat(GameConfiguration::sensitivityKey, 0.5f));
}

void MobleInputController::update() {
    if (!input) return;
    readStick();
    readLook();
}

void MobleInputController::readStick() {
    if (!walker) return;
    const float vertical = walker->vertical();
    input->moveX = 2.0f * walker->horizontal();
    input->moveY = 2.0f * vertical;
    input->sprint = vertical > sprintThreshold || vertical < -sprintThreshold;
}

bool MobleInputController::isOverControl(const Touch& touch) const {
    const EventSystem* events = engine().service<EventSystem>();
    if (!events || !events->isPointerOverWidget(touch.fingerId)) return false;
    const GameObject* hit = events->raycast(touch.position).object;
    return !(hit && hit->getComponentInParent<TouchLookArea>());
}

void MobleInputController::readLook() {
    const TouchInput* touches = engine().service<TouchInput>();
    if (!touches || touches->touchCount() == 0) return;

    // The last finger that is off the controls wins; the first touch when all are on controls.
    const Touch* look = &touches->touches().front();
    for (const Touch& touch : touches->touches())
        if (!isOverControl(touch)) look = &touch;

    if (look->phase == TouchPhase::Moved) {
        if (isOverControl(*look)) return;
        const glm::vec2 d =
            touch_look::correctedDelta(look->deltaPosition, engine().clock().deltaTime(), look->deltaTime);
        input->lookX = touch_look::lookAxis(d.x, sensitivity);
        input->lookY = touch_look::lookAxis(d.y, sensitivity);
    } else if (look->phase == TouchPhase::Ended || look->phase == TouchPhase::Canceled) {
        // A finger the system takes away lets go of the view just as a lifted one does.
        input->lookX = input->lookY = 0.0f;
    }
}

void MobleInputController::onDisable() {
    if (!input) return;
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
    while (input && input->moveY != 0.0f) {
        co_await nextFrame();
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
    invoke(&MobleInputController::disableSelectGrenade, nextGrenadeHold);
}

void MobleInputController::disableSelectGrenade() {
    if (input) input->nextGrenade = false;
}

}  // namespace aegis::game
