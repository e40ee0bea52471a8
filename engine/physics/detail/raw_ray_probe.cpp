/*
 * Prepares the simulation once, then runs one closest-hit test per ray and counts those that hit.
 */
#include "engine/physics/detail/raw_ray_probe.h"

#include "engine/physics/detail/simulation.h"

namespace aegis::physics_detail {

int castRawRays(Simulation& simulation, const std::vector<RawRay>& rays) {
    simulation.prepare();
    const btDiscreteDynamicsWorld& world = simulation.world();
    int hits = 0;
    for (const RawRay& ray : rays) {
        const btVector3 from = toBullet(ray.from), to = toBullet(ray.to);
        // Made anew for each ray, since a closest fraction left from the last one would cut the
        // next short.
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world.rayTest(from, to, callback);
        if (callback.hasHit()) ++hits;
    }
    return hits;
}

}  // namespace aegis::physics_detail
