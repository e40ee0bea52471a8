#pragma once
// Turning an enemy's animated figure into a ragdoll: every limb body under it goes from kinematic
// (following the animation) to dynamic, held together by the joints of the figure, and the limb the
// killing shot struck is pushed along it (the whole figure shares the push when no limb was struck).
#include <glm/glm.hpp>

namespace aegis {
class GameObject;
class Rigidbody;
}  // namespace aegis

namespace aegis::game {

// How many limb bodies went limp.
int goLimp(const GameObject& figure, Rigidbody* struck, const glm::vec3& impulse);

}  // namespace aegis::game
