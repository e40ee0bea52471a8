#pragma once
// One frame of a projectile's flight as a ray swept from where it was, so it stops at thin walls
// and never strikes the one who fired it.
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/physics_world.h"

namespace aegis::game {

// The first thing the ray from `from` along `heading` meets within `stretch` metres, skipping the
// shooter and everything below it; none without physics or distance to cover.
std::optional<RaycastHit> firstHitAlong(const PhysicsWorld* physics, const glm::vec3& from, const glm::vec3& heading,
                                        float stretch, const GameObject* shooter);

}  // namespace aegis::game
