/*
 * Each update builds a unit axis and turns the object about it by a fixed angle.
 */
#include "game/menu/rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"

namespace aegis::game {

void Rotate::update() {
    glm::vec3 about{0.0f};
    switch (axis) {
    case Axis::X_axis: about.x = 1.0f; break;
    case Axis::Z_axis: about.z = 1.0f; break;
    default: about.y = 1.0f; break;
    }
    GameObject& self = gameObject();
    // Multiplying on the right applies the turn in the object's own frame.
    self.setLocalRotation(self.localRotation() * glm::angleAxis(glm::radians(speed), about));
}

}  // namespace aegis::game
