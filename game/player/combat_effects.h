#pragma once
// The sparks of a fight drawn in the world: enemies' muzzle flashes, tracers, the puff a bullet throws
// up where it strikes (dust off a wall or the ground, sparks off metal, blood off an enemy). They are
// billboards taken from a fixed pool made when the component wakes, so a long fight allocates nothing
// per shot: each new effect takes the pool's oldest one over. One CombatEffects serves a mission;
// shooters find it with `CombatEffects::in(world)` and draw nothing without one.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/physics/raycast_hit.h"
#include "game/player/surface_material.h"

namespace aegis {
class BillboardEffect;
class World;
}  // namespace aegis

namespace aegis::game {

enum class CombatEffect { MuzzleFlash, Tracer, Dust, Sparks, GroundDust, Blood };

class CombatEffects : public Component {
public:
    int poolSize = 64;  // billboards in the pool; the most that show at once

    static CombatEffects* in(const World& world);
    // The same, looked up once into `cache` and kept while it lives: shooters ask on every shot.
    static CombatEffects* in(const World& world, Ref<CombatEffects>& cache);

    // One effect at `at`; a tracer streaks from `at` to `tracerEnd`.
    void spawn(CombatEffect effect, const glm::vec3& at, const glm::vec3& tracerEnd = glm::vec3(0.0f));
    // The puff for a bullet's hit, chosen by what it struck, lifted off the surface along its normal.
    void bulletHit(const RaycastHit& hit);

    // Pooled billboards showing now, and all of them.
    int showing() const;
    std::size_t pooled() const { return pool_.size(); }

    void awake() override;
    void update() override;

private:
    BillboardEffect* billboardAt(std::size_t i) const;

    std::vector<Ref<GameObject>> pool_;  // each holds one BillboardEffect
    std::size_t next_ = 0;               // the oldest: the next one taken over
};

// What a bullet struck: enemies bleed, a `SurfaceMaterial` on the object (or above it) says what it
// is, else a hit facing up is ground and any other a wall.
SurfaceKind surfaceOf(const RaycastHit& hit);

}  // namespace aegis::game
