#include "game/player/hit_scan.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/player/player_layers.h"
#include "game/player/shot_delivery.h"

namespace aegis::game {

std::optional<RaycastHit> fireBullet(const PhysicsWorld& physics, const BulletPath& path, Shot shot) {
    const glm::vec3 direction = glm::normalize(path.direction);
    auto hit = physics.raycast(path.origin, direction, path.range, path.layerMask);
    if (!hit || !hit->gameObject) return hit;
    shot.point = hit->point;
    shot.direction = direction;
    shot.struck = hit->gameObject;
    deliverShot(*hit->gameObject, shot);
    return hit;
}

void HitTally::count(const RaycastHit& hit) {
    if (!hit.gameObject || hit.gameObject->layer() != EnemyLayer) return;
    ++enemyHits;
    if (hit.gameObject->tag() == "EnemyHead") ++headHits;
}

glm::vec3 scatter(const glm::vec3& aim, float spreadDegrees, float u, float v) {
    const glm::vec3 forward = glm::normalize(aim);
    if (spreadDegrees <= 0.0f) return forward;
    // Any two axes across the aim will do; pick the world axis least parallel to it.
    const glm::vec3 reference = std::abs(forward.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 across = glm::normalize(glm::cross(forward, reference));
    const glm::vec3 along = glm::cross(across, forward);
    // u picks how far off the aim (square root: even over the cone's disc), v the way round.
    const float off = std::tan(spreadDegrees * math::Deg2Rad) * std::sqrt(math::clamp01(u));
    const float turn = 2.0f * math::Pi * v;
    return glm::normalize(forward + across * (off * std::cos(turn)) + along * (off * std::sin(turn)));
}

}  // namespace aegis::game
