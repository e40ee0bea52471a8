#pragma once
// Rays cast straight through Bullet's own closest-hit test on the simulation's world, with none
// of our filtering or bookkeeping: the yardstick the ray benchmark holds PhysicsWorld::raycast to.
// No Bullet type shows here, so code that cannot see Bullet's headers can call it.
#include <vector>

#include <glm/glm.hpp>

namespace aegis::physics_detail {

class Simulation;

struct RawRay {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
};

// How many of the rays hit something.
int castRawRays(Simulation& simulation, const std::vector<RawRay>& rays);

}  // namespace aegis::physics_detail
