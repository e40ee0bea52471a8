#include "game/props/rotate_around.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace aegis::game {

void RotateAround::awake() {
    // Without a target it circles the point it stands on, which leaves it turning in place.
    if (Target)
        m_TargetPosition = Target->position();
    else {
        Log::line("RotateAround ", gameObject().path(), ": no Target is set; it turns in place");
        m_TargetPosition = gameObject().position();
    }
}

void RotateAround::update() {
    const glm::quat turn =
        glm::angleAxis(glm::radians(Speed * engine().clock().deltaTime()), glm::vec3(0.0f, 1.0f, 0.0f));
    GameObject& self = gameObject();
    self.setPosition(m_TargetPosition + turn * (self.position() - m_TargetPosition));
    self.setRotation(turn * self.rotation());
}

}  // namespace aegis::game
