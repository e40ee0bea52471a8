/*
 * Right-multiplies a small turn onto the local rotation at each update, so the axis tilts with the
 * fan.
 */
#include "game/props/rotate_fan.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace aegis::game {

void RotateFan::update() {
    GameObject& fan = gameObject();
    fan.setLocalRotation(fan.localRotation() * glm::angleAxis(glm::radians(speed), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace aegis::game
