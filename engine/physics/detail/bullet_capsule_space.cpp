/*
 * Answers the character motor's questions with Bullet's convex sweep, contact test and ray test,
 * all under the same filter. blocked and depenetration share overlapsAt and Tolerance, so they
 * agree on which overlaps count.
 */
#include "engine/physics/detail/bullet_capsule_space.h"

#include "engine/physics/detail/query_callbacks.h"

namespace aegis::physics_detail {
namespace {

// Overlaps shallower than this are contact, not penetration.
constexpr float Tolerance = 0.001f;

btTransform at(const glm::vec3& position) { return btTransform(btQuaternion::getIdentity(), toBullet(position)); }

}  // namespace

std::optional<CapsuleContact> BulletCapsuleSpace::sweep(const glm::vec3& from, const glm::vec3& delta) const {
    const float length = glm::length(delta);
    // So short a move has no dependable direction to sweep along, so it counts as meeting nothing.
    if (length < 1e-7f) return std::nullopt;
    const btVector3 start = toBullet(from), end = toBullet(from + delta);
    ClosestSweepCallback callback(start, end, filter_);
    world_.convexSweepTest(&capsule_, at(from), at(from + delta), callback);
    if (!callback.hasHit()) return std::nullopt;
    // The hit fraction runs from 0 to 1 along the sweep: 0.25 of a move 2 long is a distance of
    // 0.5.
    return CapsuleContact{callback.m_closestHitFraction * length, glm::normalize(toGlm(callback.m_hitNormalWorld)),
                          toGlm(callback.m_hitPointWorld)};
}

std::vector<OverlapCallback::Overlap> BulletCapsuleSpace::overlapsAt(const glm::vec3& position) const {
    // The probe lives only for this call and is never added to the world; contactTest takes it
    // directly.
    btCollisionObject probe;
    probe.setCollisionShape(&capsule_);
    probe.setWorldTransform(at(position));
    OverlapCallback callback(probe, filter_);
    world_.contactTest(&probe, callback);
    // A member of a local is not moved implicitly on return, so without the move the list would be
    // copied.
    return std::move(callback.overlaps);
}

glm::vec3 BulletCapsuleSpace::depenetration(const glm::vec3& position) const {
    glm::vec3 deepest(0.0f);
    // Starting at Tolerance rules out mere contact and keeps the divisor below above zero.
    float depth = Tolerance;
    for (const auto& overlap : overlapsAt(position))
        if (overlap.depth > depth) {
            depth = overlap.depth;
            deepest = overlap.push;
        }
    if (depth <= Tolerance) return glm::vec3(0.0f);
    // Stretches the push slightly past the surface: at depth 0.01 the factor is 0.011 / 0.01 =
    // 1.1.
    return deepest * ((depth + Tolerance) / depth);
}

std::optional<glm::vec3> BulletCapsuleSpace::surfaceNormal(const glm::vec3& from, const glm::vec3& to) const {
    const btVector3 start = toBullet(from), end = toBullet(to);
    ClosestRayCallback callback(start, end, filter_);
    world_.rayTest(start, end, callback);
    if (!callback.hasHit() || !callback.collider) return std::nullopt;
    return glm::normalize(toGlm(callback.m_hitNormalWorld));
}

bool BulletCapsuleSpace::blocked(const glm::vec3& position) const {
    for (const auto& overlap : overlapsAt(position))
        if (overlap.depth > Tolerance) return true;
    return false;
}

}  // namespace aegis::physics_detail
