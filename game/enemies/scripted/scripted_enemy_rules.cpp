/*
 * Distance and turning arithmetic, plus two helpers that act on an object or an animator; nothing
 * here keeps state, so the caller holds the pacing target between frames.
 */
#include "game/enemies/scripted/scripted_enemy_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace aegis::game {

int grenadeLoss(float distance) {
    // Written as a negated less-than so that a NaN distance also costs nothing.
    if (!(distance < BlastRadius)) return 0;
    const float d = std::max(distance, NearestBlastDistance);
    // At 7 units, 10 / 7 × 120 is 171.4, cut to 171, and 120 - 171 gives a loss of 51.
    return std::abs(120 - static_cast<int>(std::trunc((10.0f / d) * 120.0f)));
}

float flashSeconds(float distance, int levelNumber) {
    if (levelNumber == 5) return 10.0f;
    // At 9.7 units, 16 - 9 gives 7 seconds.
    const float seconds = distance < 6.0f ? 10.0f : 16.0f - std::trunc(distance);
    return std::clamp(seconds, 2.0f, 10.0f);
}

glm::quat turnToward(const glm::quat& current, const glm::vec3& from, const glm::vec3& to, bool withPitch,
                     float frameTime) {
    glm::vec3 d = to - from;
    if (!withPitch) d.y = 0.0f;
    if (glm::length(d) < 1e-4f) return current;
    return math::slerp(current, math::lookRotation(d), 10.0f * frameTime);
}

bool paceBetweenEnds(GameObject& self, glm::vec3& targetPos, const glm::vec3& home, const glm::vec3& far, float step) {
    self.setPosition(math::moveTowards(self.position(), targetPos, step));
    if (glm::distance(self.position(), targetPos) >= 0.2f) return false;
    // A target that is neither end counts as home, so `far` comes next.
    const bool wasFar = glm::distance(targetPos, far) < 1e-4f;
    targetPos = wasFar ? home : far;
    return true;
}

void setWalkWhileAiming(Animator* animator, bool right, bool on) {
    if (animator) animator->setBool(right ? "walkRightWhileAiming" : "walkLeftWhileAiming", on);
}

}  // namespace aegis::game
