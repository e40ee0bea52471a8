/*
 * Turns its object by an angle scaled to the frame's time.
 */
#include "game/props/gun_rotation_controller.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace aegis::game {

void GunRotationcontroller::update() {
    GameObject& gun = gameObject();
    const float degrees = degreesPerSecond * engine().clock().deltaTime();
    // Multiplying on the right keeps the turn about the object's own axis, even when tilted.
    gun.setLocalRotation(gun.localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace aegis::game
