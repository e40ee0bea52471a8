#pragma once
// A gunman's dash to a point: turned level toward it, then straight there at `speed`, a step each
// frame, until within 0.1 m. Awaited by the runners, which set their own animation around it.
#include <glm/glm.hpp>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace aegis::game {

Routine runStraightTo(GameObject& self, glm::vec3 point, float speed, const Clock& clock);

}  // namespace aegis::game
