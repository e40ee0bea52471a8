/*
 * Filters what Bullet's ray, sweep and contact tests find, in two stages. needsCollision drops
 * whole bodies by proxy, then addSingleResult resolves each hit to a collider and applies the
 * stricter test to it. For rays and sweeps the returned fraction is how far Bullet keeps
 * searching, so a refused hit returns m_closestHitFraction unchanged and what lies behind it can
 * still be found. The overlap callback reports through its list instead, and returns 0 throughout.
 */
#include "engine/physics/detail/query_callbacks.h"

#include <algorithm>

namespace aegis::physics_detail {
namespace {

const Body* candidate(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
    const Body* body = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return body && filter.acceptsBody(*body) ? body : nullptr;
}

// For a compound this field carries the child index, for a mesh the triangle. The -1 stands for no
// info; colliderAt ignores the index for a one-collider body and falls back to the first part when
// it is out of range.
int childIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

}  // namespace

bool ClosestRayCallback::needsCollision(btBroadphaseProxy* proxy) const { return candidate(proxy, filter_); }

btScalar ClosestRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const Body* hitBody = bodyOf(result.m_collisionObject);
    Collider* hitCollider = hitBody ? hitBody->colliderAt(childIndex(result.m_localShapeInfo)) : nullptr;
    // A collider of a compound that the query does not want: look past it.
    if (!hitBody || !filter_.accepts(*hitBody, hitCollider)) return m_closestHitFraction;
    // Set only once the filter has passed, so both name the same hit whose fraction, point and
    // normal the base class stores next.
    collider = hitCollider;
    body = hitBody;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

bool AllRayCallback::needsCollision(btBroadphaseProxy* proxy) const { return candidate(proxy, filter_); }

btScalar AllRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const Body* hitBody = bodyOf(result.m_collisionObject);
    Collider* hitCollider = hitBody ? hitBody->colliderAt(childIndex(result.m_localShapeInfo)) : nullptr;
    if (!hitBody || !filter_.accepts(*hitBody, hitCollider)) return m_closestHitFraction;
    // hasHit() looks at this member, and no base class call sets it here.
    m_collisionObject = result.m_collisionObject;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    btVector3 point;
    point.setInterpolate3(from_, to_, result.m_hitFraction);
    hits.push_back(
        makeHit(*hitBody, *hitCollider, toGlm(point), glm::normalize(toGlm(normal)), result.m_hitFraction * length_));
    // Never shortened, so hits beyond this one are still reported. With a length of 8, a hit at
    // fraction 0.25 is stored at distance 2.
    return m_closestHitFraction;
}

bool ClosestSweepCallback::needsCollision(btBroadphaseProxy* proxy) const { return candidate(proxy, filter_); }

btScalar ClosestSweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    const Body* hitBody = bodyOf(result.m_hitCollisionObject);
    Collider* hitCollider = hitBody ? hitBody->colliderAt(childIndex(result.m_localShapeInfo)) : nullptr;
    if (!hitBody || !filter_.accepts(*hitBody, hitCollider)) return m_closestHitFraction;
    if (skipped_ && std::find(skipped_->begin(), skipped_->end(), hitCollider) != skipped_->end())
        return m_closestHitFraction;
    const btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // The normal faces the moving shape, so the dot is -1 head on, 0 along a wall and positive
    // when moving away. A sweep of zero length has a zero direction, which gives 0 and drops every
    // hit.
    if (normal.dot(direction_) > -1e-4f) return m_closestHitFraction;
    collider = hitCollider;
    body = hitBody;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const { return candidate(proxy, filter_); }

btScalar OverlapCallback::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* object0, int,
                                          int index0, const btCollisionObjectWrapper* object1, int, int index1) {
    // Bullet can also report points that are close but still apart, with a positive distance.
    if (point.getDistance() > 0) return 0;
    // The probe may come as either object. Its side decides which index names the other body's
    // child and whether the normal must be flipped to push the probe out.
    const bool probeFirst = object0->getCollisionObject() == &probe_;
    const btCollisionObject* other = probeFirst ? object1->getCollisionObject() : object0->getCollisionObject();
    const Body* body = bodyOf(other);
    Collider* collider = body ? body->colliderAt(probeFirst ? index1 : index0) : nullptr;
    if (!body || !filter_.accepts(*body, collider)) return 0;
    // The normal is on the second object, pointing at the first.
    const glm::vec3 away = toGlm(point.m_normalWorldOnB) * (probeFirst ? 1.0f : -1.0f);
    const float depth = -point.getDistance();
    // One collider can yield several points. Distances of -0.02 and then -0.05 leave one entry,
    // with depth 0.05 and a push of that length.
    auto it = std::find_if(overlaps.begin(), overlaps.end(), [&](const Overlap& o) { return o.collider == collider; });
    if (it == overlaps.end()) {
        overlaps.push_back({collider, away * depth, depth});
    } else if (depth > it->depth) {
        it->push = away * depth;
        it->depth = depth;
    }
    return 0;
}

}  // namespace aegis::physics_detail
