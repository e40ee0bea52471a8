#pragma once
// Bullet result callbacks that apply our query rules and report our colliders.
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/query_filter.h"

namespace aegis::physics_detail {

// The nearest hit along a ray.
class ClosestRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestRayCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestRayResultCallback(from, to), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    Collider* collider = nullptr;
    const Body* body = nullptr;

private:
    QueryFilter filter_;
};

// Every hit along a ray, unsorted.
class AllRayCallback : public btCollisionWorld::RayResultCallback {
public:
    AllRayCallback(const btVector3& from, const btVector3& to, float length, const QueryFilter& filter)
        : from_(from), to_(to), length_(length), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    std::vector<RaycastHit> hits;

private:
    btVector3 from_, to_;
    float length_;
    QueryFilter filter_;
};

// The nearest hit of a swept convex shape. Surfaces it moves away from or along are passed
// through (a character sliding along a wall is not stopped by it), as are `skipped` colliders.
class ClosestSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    ClosestSweepCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                         const std::vector<Collider*>* skipped = nullptr)
        : ClosestConvexResultCallback(from, to), filter_(filter), skipped_(skipped), direction_((to - from)) {
        if (direction_.length2() > 0) direction_.normalize();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    Collider* collider = nullptr;
    const Body* body = nullptr;

private:
    QueryFilter filter_;
    const std::vector<Collider*>* skipped_;
    btVector3 direction_;
};

// Colliders overlapping a probe object, each once, with the deepest push out of each.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, const QueryFilter& filter) : probe_(probe), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* object0, int part0, int index0,
                             const btCollisionObjectWrapper* object1, int part1, int index1) override;

    struct Overlap {
        Collider* collider = nullptr;
        glm::vec3 push{0.0f};  // moves the probe out of it
        float depth = 0.0f;
    };
    std::vector<Overlap> overlaps;

private:
    const btCollisionObject& probe_;
    QueryFilter filter_;
};

}  // namespace aegis::physics_detail
