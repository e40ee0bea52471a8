#pragma once
// The character motor's view of the Bullet world: sweeps, overlaps and rays of one capsule that
// ignore the character's own body, triggers, and layers its layer does not collide with.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/detail/character_motor.h"
#include "engine/physics/detail/query_callbacks.h"

namespace aegis::physics_detail {

class BulletCapsuleSpace : public CapsuleSpace {
public:
    BulletCapsuleSpace(btCollisionWorld& world, btConvexShape& capsule, const QueryFilter& filter)
        : world_(world), capsule_(capsule), filter_(filter) {}

    std::optional<CapsuleContact> sweep(const glm::vec3& from, const glm::vec3& delta) const override;
    glm::vec3 depenetration(const glm::vec3& at) const override;
    std::optional<glm::vec3> surfaceNormal(const glm::vec3& from, const glm::vec3& to) const override;
    // Whether the capsule centred at `at` overlaps anything solid (by more than a hair).
    bool blocked(const glm::vec3& at) const;

private:
    std::vector<OverlapCallback::Overlap> overlapsAt(const glm::vec3& position) const;

    btCollisionWorld& world_;
    btConvexShape& capsule_;
    QueryFilter filter_;
};

}  // namespace aegis::physics_detail
