/*
 * A coroutine that turns an object once, then steps it to a fixed point over as many frames as
 * that takes.
 */
#include "game/enemies/scripted/straight_run.h"

#include "engine/core/math.h"

namespace aegis::game {

namespace {
constexpr float Arrived = 0.1f;
}

Routine runStraightTo(GameObject& self, glm::vec3 point, float speed, const Clock& clock) {
    glm::vec3 facing = point - self.position();
    facing.y = 0.0f;
    if (glm::length(facing) > 1e-4f) self.setRotation(math::lookRotation(facing));
    // `self` and `clock` are references used again after each wait, so both must outlive the
    // routine.
    while (glm::distance(self.position(), point) > Arrived) {
        self.setPosition(math::moveTowards(self.position(), point, speed * clock.deltaTime()));
        co_await nextFrame();
    }
}

}  // namespace aegis::game
