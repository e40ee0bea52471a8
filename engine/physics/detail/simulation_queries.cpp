// Rays, sphere casts and overlaps, filtered by layer mask and trigger choice.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/detail/query_callbacks.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/physics_world.h"

namespace aegis::physics_detail {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The unit direction and usable length of a cast; empty (with a log line for nonsense) when it
// cannot hit anything.
struct Cast {
    // Of length one, so multiplying it by a distance moves exactly that far.
    glm::vec3 direction;
    // Above zero and no more than PhysicsWorld::MaxQueryDistance. Casts multiply Bullet's hit
    // fraction by it to get a distance.
    float length;
};
std::optional<Cast> castOf(const char* query, const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    // Infinity is refused in the vectors but allowed as maxDistance, where the minimum taken below
    // turns it into MaxQueryDistance.
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
        Log::line("Physics ", query, " with a coordinate that is not a number; nothing hit");
        return std::nullopt;
    }
    const float length = glm::length(direction);
    // Guards the division below, which a zero vector would turn into NaN.
    if (length < 1e-12f) {
        Log::line("Physics ", query, " without a direction; nothing hit");
        return std::nullopt;
    }
    // A cast with no reach is an ordinary miss, so it gets no log line.
    if (maxDistance <= 0.0f) return std::nullopt;
    // The length of the direction does not change the reach: (0, 0, -4) with maxDistance 10 gives
    // (0, 0, -1) and 10.
    return Cast{direction / length, std::min(maxDistance, PhysicsWorld::MaxQueryDistance)};
}

// Zero, negative, infinite and NaN radii all fail here, and the caller then returns an empty
// result.
bool usableRadius(const char* query, float radius) {
    if (std::isfinite(radius) && radius > 0.0f) return true;
    Log::line("Physics ", query, " with radius ", radius, "; nothing found");
    return false;
}

}  // namespace

std::optional<RaycastHit> Simulation::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                              int layerMask, QueryTriggers triggers) {
    const auto cast = castOf("raycast", origin, direction, maxDistance);
    if (!cast) return std::nullopt;
    // Comes after the argument checks, so a refused cast costs nothing, and before the test, which
    // reads Bullet's world as it stands.
    prepare();
    const btVector3 from = toBullet(origin), to = toBullet(origin + cast->direction * cast->length);
    ClosestRayCallback callback(from, to, QueryFilter{layerMask, triggers, nullptr});
    world_->rayTest(from, to, callback);
    // Both are dereferenced below, so a hit without a collider counts as a miss.
    if (!callback.hasHit() || !callback.collider) return std::nullopt;
    // The fraction runs from 0 at the origin to 1 at the far end: 0.25 of a cast 40 long is a
    // distance of 10.
    return makeHit(*callback.body, *callback.collider, toGlm(callback.m_hitPointWorld),
                   glm::normalize(toGlm(callback.m_hitNormalWorld)), callback.m_closestHitFraction * cast->length);
}

std::vector<RaycastHit> Simulation::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                               int layerMask, QueryTriggers triggers) {
    const auto cast = castOf("raycastAll", origin, direction, maxDistance);
    if (!cast) return {};
    prepare();
    const btVector3 from = toBullet(origin), to = toBullet(origin + cast->direction * cast->length);
    // Takes the length as well, since this callback fills in whole RaycastHits, distances
    // included, while Bullet is still testing.
    AllRayCallback callback(from, to, cast->length, QueryFilter{layerMask, triggers, nullptr});
    world_->rayTest(from, to, callback);
    // Bullet reports hits in no order of distance. Hits at equal distances may come out in either
    // order.
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const RaycastHit& l, const RaycastHit& r) { return l.distance < r.distance; });
    // A member of a local is not moved on return by itself; without std::move the vector would be
    // copied.
    return std::move(callback.hits);
}

std::optional<RaycastHit> Simulation::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                 float maxDistance, int layerMask, QueryTriggers triggers) {
    const auto cast = castOf("sphereCast", origin, direction, maxDistance);
    if (!cast || !usableRadius("sphereCast", radius)) return std::nullopt;
    // What the sphere starts inside is not in its way.
    const std::vector<Collider*> inside = overlapSphere(origin, radius, layerMask, triggers);
    // No prepare() here, because overlapSphere has just called it. Origin and radius passed their
    // checks before that, so an empty list means nothing overlaps, not that the query was refused.
    btSphereShape sphere(radius);
    const btVector3 from = toBullet(origin), to = toBullet(origin + cast->direction * cast->length);
    // Holds a pointer to the list, which therefore has to outlive the sweep.
    ClosestSweepCallback callback(from, to, QueryFilter{layerMask, triggers, nullptr}, &inside);
    world_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), callback);
    if (!callback.hasHit() || !callback.collider) return std::nullopt;
    // The distance is how far the centre travels, not how far away the touched point is: a sphere
    // of radius 0.5 sent straight at a wall 10 away reports about 9.5.
    return makeHit(*callback.body, *callback.collider, toGlm(callback.m_hitPointWorld),
                   glm::normalize(toGlm(callback.m_hitNormalWorld)), callback.m_closestHitFraction * cast->length);
}

std::vector<Collider*> Simulation::overlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                 QueryTriggers triggers) {
    if (!finite(center)) {
        Log::write("Physics overlapSphere at a point that is not a number; nothing found");
        return {};
    }
    if (!usableRadius("overlapSphere", radius)) return {};
    prepare();
    btSphereShape sphere(radius);
    // A temporary object that is never added to the world, so other queries and steps do not meet
    // it. It keeps only a pointer to the shape, which is declared first and so destroyed last.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    OverlapCallback callback(probe, QueryFilter{layerMask, triggers, nullptr});
    world_->contactTest(&probe, callback);
    std::vector<Collider*> found;
    found.reserve(callback.overlaps.size());
    for (const auto& overlap : callback.overlaps) found.push_back(overlap.collider);
    return found;
}

}  // namespace aegis::physics_detail
