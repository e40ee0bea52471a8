/*
 * Casts one ray and picks the first hit that counts, passing over hits without an object and the
 * shooter's own body.
 */
#include "game/enemies/terrorist/projectile_sweep.h"

#include "engine/core/game_object.h"

namespace aegis::game {

std::optional<RaycastHit> firstHitAlong(const PhysicsWorld* physics, const glm::vec3& from, const glm::vec3& heading,
                                        float stretch, const GameObject* shooter) {
    if (!physics || stretch <= 0.0f) return std::nullopt;
    // Returning at the first hit kept relies on `raycastAll` listing hits from near to far.
    for (const RaycastHit& hit : physics->raycastAll(from, heading, stretch)) {
        if (!hit.gameObject) continue;
        if (shooter && (hit.gameObject == shooter || hit.gameObject->isChildOf(*shooter))) continue;
        return hit;
    }
    return std::nullopt;
}

}  // namespace aegis::game
