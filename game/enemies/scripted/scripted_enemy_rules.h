#pragma once
// The arithmetic the scripted enemies share: how much a grenade takes off them at a distance, how
// long a flash-bang blinds them, and how they turn toward what they aim at.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace aegis {
class Animator;
class GameObject;
}  // namespace aegis

namespace aegis::game {

// Health a frag grenade takes off at `distance` units from its centre: 120 at 5 units, none at 10,
// nothing at all beyond `BlastRadius`. The loss of the original rule grows without bound near the
// centre (it divides by the distance) and rises again past 10 units, so the distance is clamped to
// `NearestBlastDistance` and the loss stops at the edge of the blast.
inline constexpr float BlastRadius = 10.0f;
inline constexpr float NearestBlastDistance = 2.0f;  // 480 at or inside it: any enemy that close dies
int grenadeLoss(float distance);

// Seconds a flash-bang blinds a scripted enemy `distance` units from it: 10 within 6 units, then
// one second less per unit, never under 2; always 10 on the flash-bang mission (level 5).
float flashSeconds(float distance, int levelNumber);

// `current` turned toward looking from `from` at `to` by the fraction 10 × frameTime (the pitch
// dropped unless `withPitch`). A target straight above or at the same spot leaves it as it is.
glm::quat turnToward(const glm::quat& current, const glm::vec3& from, const glm::vec3& to, bool withPitch,
                     float frameTime);

// One frame of pacing between two ends: `self` moves toward `targetPos` by at most `step`; within
// 0.2 units of it the target becomes the other end (`home` or `far`). True when it turned round.
bool paceBetweenEnds(GameObject& self, glm::vec3& targetPos, const glm::vec3& home, const glm::vec3& far, float step);

// The walk-while-aiming bool of one direction ("walkRightWhileAiming" / "walkLeftWhileAiming").
void setWalkWhileAiming(Animator* animator, bool right, bool on);

}  // namespace aegis::game
